#!/usr/bin/python3
"""The map generator: outlines from cells, the objects it writes, and the
sources it refuses."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import make_maps  # noqa: E402
import map_format  # noqa: E402

LEGEND = """[map]
next_id = 10
retired = 4

[legend]
# = wall:cave_rock solid
/ = wall:cave_slope_rise slope_rise
\\ = wall:cave_slope_rise slope_fall
l = wall:cave_slope_rise slope_rise_low
h = wall:cave_slope_rise slope_rise_high
- = wall:cave_ledge platform
| = block:lab_barrier barrier
^ = block:lab_spikes death
o = wall:lab_spring bounce
: = back:cave_back
"""


def source(grid, items="", legend=LEGEND):
    text = legend + "\n[grid main]\n" + "\n".join(grid) + "\n" + items
    handle, path = tempfile.mkstemp(suffix=".map")
    with os.fdopen(handle, "w") as f:
        f.write(text)
    return path


def build(grid, items=""):
    path = source(grid, items)
    try:
        return make_maps.build_map(make_maps.parse_source(path), make_maps.TILES, map_format.load_project())
    finally:
        os.unlink(path)


def phys(doc):
    """Each phys object as (kind, [absolute points in pixels])."""
    group = next(l for l in doc["layers"] if l["name"] == "phys")
    return [(o["type"], [(o["x"] + p["x"], o["y"] + p["y"]) for p in o["polyline"]]) for o in group["objects"]]


class OutlineTest(unittest.TestCase):
    def test_a_block_is_one_closed_outline_without_inner_or_straight_points(self):
        self.assertEqual(phys(build(["###", "###"])),
                         [("phys_solid", [(0, 0), (48, 0), (48, 32), (0, 32), (0, 0)])])

    def test_a_ring_has_an_outer_and_an_inner_outline(self):
        outlines = phys(build(["###", "#.#", "###"]))
        self.assertEqual(outlines, [("phys_solid", [(0, 0), (48, 0), (48, 48), (0, 48), (0, 0)]),
                                    ("phys_solid", [(16, 16), (16, 32), (32, 32), (32, 16), (16, 16)])])

    def test_blocks_touching_at_a_corner_stay_apart(self):
        outlines = phys(build(["#.", ".#"]))
        self.assertEqual(outlines, [("phys_solid", [(0, 0), (16, 0), (16, 16), (0, 16), (0, 0)]),
                                    ("phys_solid", [(16, 16), (32, 16), (32, 32), (16, 32), (16, 16)])])

    def test_slopes_join_the_floor_and_a_gentle_slope_is_one_segment(self):
        outlines = phys(build(["../###", "lh####", "######"]))
        self.assertEqual(outlines, [("phys_solid", [(48, 0), (96, 0), (96, 48), (0, 48), (0, 32),
                                                    (32, 16), (48, 0)])])

    def test_a_slope_falling_to_the_right(self):
        self.assertEqual(phys(build(["\\.", "##"])),
                         [("phys_solid", [(0, 0), (16, 16), (32, 16), (32, 32), (0, 32), (0, 0)])])

    def test_a_platform_run_is_one_segment_that_stops_under_solid(self):
        self.assertEqual(phys(build(["...#", "----"])),
                         [("phys_solid", [(48, 0), (64, 0), (64, 16), (48, 16), (48, 0)]),
                          ("phys_platform", [(0, 16), (48, 16)])])

    def test_region_kinds_leave_out_their_sides_against_solid(self):
        pit = dict(phys(build(["#...#", "#^^.#", "#####"]))[1:])
        self.assertEqual(pit["phys_death"], [(16, 16), (48, 16), (48, 32)])
        floor = dict(phys(build(["......", "..|o..", "######"]))[1:])
        self.assertEqual(floor["phys_barrier"], [(32, 32), (32, 16), (48, 16), (48, 32)])
        self.assertEqual(floor["phys_bounce"], [(48, 32), (48, 16), (64, 16), (64, 32)])


class OutputTest(unittest.TestCase):
    ITEMS = """
[object 3 block_break]
name = Crate
rect = 1 0.5 1 1
Check = {"Value": true, "Flag": "GotKey"}
Secret = false

[character 2 character]
name = Crawler
rect = 0 0 1 1
Moving = {"Direction": "left"}

[area 1]
rect = 0 0 2 2
Track = ""
"""

    def test_items_keep_their_ids_and_phys_outlines_take_the_next_ones(self):
        doc = build(["##", "::"], self.ITEMS)
        groups = {l["name"]: l for l in doc["layers"] if l["type"] == "objectgroup"}
        self.assertEqual([o["id"] for o in groups["objects"]["objects"]], [3])
        self.assertEqual([o["id"] for o in groups["characters"]["objects"]], [2])
        self.assertEqual([o["id"] for o in groups["camera"]["objects"]], [1])
        self.assertEqual([o["id"] for o in groups["phys"]["objects"]], [10])
        self.assertEqual(doc["nextobjectid"], 11)

    def test_objects_are_written_in_pixels_with_typed_properties(self):
        doc = build(["##", "::"], self.ITEMS)
        item = next(l for l in doc["layers"] if l["name"] == "objects")["objects"][0]
        self.assertEqual((item["x"], item["y"], item["width"], item["height"]), (16, 8, 16, 16))
        self.assertEqual((item["name"], item["type"]), ("Crate", "block_break"))
        self.assertEqual(item["properties"], [
            {"name": "Check", "propertytype": "Check", "type": "class", "value": {"Flag": "GotKey", "Value": True}},
            {"name": "Secret", "type": "bool", "value": False}])

    def test_a_kinds_numbers_are_reals_even_when_written_whole(self):
        doc = build(["##", "::"], """
[object 3 trigger_wind]
rect = 0 0 1 1
Direction = "left"
Speed = 50
""")
        wind = next(l for l in doc["layers"] if l["name"] == "objects")["objects"][0]
        self.assertEqual(wind["properties"], [
            {"name": "Direction", "type": "string", "value": "left"},
            {"name": "Speed", "type": "float", "value": 50}])

    def test_the_tileset_holds_the_tiles_in_use_and_layers_their_gids(self):
        doc = build(["##", "::"], self.ITEMS)
        images = [t["image"] for t in doc["tilesets"][0]["tiles"]]
        self.assertEqual(images, ["tiles/cave_back.png", "tiles/cave_rock.png"])
        layers = {l["name"]: l for l in doc["layers"] if l["type"] == "tilelayer"}
        self.assertEqual(layers["back"]["data"], [0, 0, 1, 1])
        self.assertEqual(layers["wall"]["data"], [2, 2, 0, 0])
        self.assertEqual(sorted(layers), sorted(map_format.TILE_LAYERS))

    def test_the_output_is_the_same_on_every_run(self):
        first, second = (make_maps.dump(build(["#/", "##"], self.ITEMS)) for _ in range(2))
        self.assertEqual(first, second)


class SourceErrorTest(unittest.TestCase):
    def test_sources_that_are_refused(self):
        area = "\n[area 1]\nrect = 0 0 1 1\nTrack = \"\"\n"
        item = "\n[object 1 obj_item]\nrect = 0 0 1 1\n"
        cases = [
            (["#."], area + area, "id 1 is used twice"),
            (["#."], "\n[area 4]\nrect = 0 0 1 1\nTrack = \"\"\n", "id 4 is retired"),
            (["#."], "\n[area 10]\nrect = 0 0 1 1\nTrack = \"\"\n", "is not below next_id"),
            (["#."], "\n[area 1]\nrect = 0 0 1 1\n", "an area needs a Track"),
            (["#."], "\n[object 1 obj_chest]\nrect = 0 0 1 1\n", "unknown objects type 'obj_chest'"),
            (["#."], item + "Check = {\"Valu\": true}\n", "'Check' has no member 'Valu'"),
            (["#."], item + "Speed = fast\n", "needs a JSON value"),
            (["#."], item + "Secret = true\n", "obj_item reads no property 'Secret'"),
            (["#."], "\n[object 1 obj_button]\nrect = 0 0 1 1\n", "obj_button needs the property 'Boss'"),
            (["#."], "\n[object 1 obj_button]\nrect = 0 0 1 1\nBoss = 2.5\n", "'Boss' must be of type int"),
            (["#."], "\n[object 1 block_yoku]\nrect = 0 0 1 1\nPush = \"up\"\nDuration = 1\nCooldown = 1\n"
             "Offset = 0\n", "'Push' is not one of vertical, horizontal, none"),
            (["#."], "\n[object 1 trigger_wind]\nrect = 0 0 1 1\nDirection = \"none\"\nSpeed = 10\n",
             "wind needs a direction and a speed of at least 0"),
            (["#.", "#"], area, "row of 1 cells, not 2"),
            (["#x"], area, "mark 'x' is not in the legend"),
        ]
        for grid, items, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(make_maps.SourceError) as caught:
                    build(grid, items)
                self.assertIn(message, str(caught.exception))

    def test_two_grids_may_not_put_two_things_in_one_place(self):
        text = LEGEND + "\n[grid a]\n#\n[grid b]\n/\n"
        path = source([], legend="")
        with open(path, "w") as f:
            f.write(text)
        try:
            with self.assertRaises(make_maps.SourceError) as caught:
                make_maps.build_map(make_maps.parse_source(path), make_maps.TILES, map_format.load_project())
            self.assertIn("two wall tiles in cell 0,0", str(caught.exception))
        finally:
            os.unlink(path)


if __name__ == "__main__":
    unittest.main()
