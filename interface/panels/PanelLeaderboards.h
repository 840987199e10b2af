#pragma once

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

namespace zev {

class Leaderboard;
class LeaderboardEntry;
class RectangleShape;

// One line of the board list.
struct LeaderboardRef {
    // Borrowed from the store client.
    Leaderboard* board;
    sf::String title;
};

// The main menu's page of the store's boards: the time boards (difficulties
// and timed maps) or the arcade high-score boards, a class switch and the
// rows of the selected board and class, downloaded on every change.
class PanelLeaderboards {
public:
    // The list has room for this many boards and does not scroll.
    static constexpr int listLines = 15;

    PanelLeaderboards();
    ~PanelLeaderboards();

    PanelLeaderboards(const PanelLeaderboards&) = delete;
    PanelLeaderboards& operator=(const PanelLeaderboards&) = delete;

    // The arcade boards when `showHighscores`, else the time boards.
    void open(bool showHighscores);
    void update();
    void handleEvent(const sf::Event& event);
    void draw();
    void applyStyle();
    void updateTexts();
    bool isOpen() const { return opened; }

    std::vector<LeaderboardRef> boards;
    int leaderboardClass;
    RectangleShape* listFrame;
    RectangleShape* classFrame;
    RectangleShape* entriesFrame;
    RectangleShape* backFrame;
    sf::Text* text;
    sf::String classLine;
    sf::String backText;
    sf::Vector2f position;
    bool highscores;
    bool opened;
    int selected;
    float margin;
    float lineHeight;
    float columnWidth;

private:
    void addBoard(const char* name, const sf::String& title);
    void addArcadeBoards();
    void addTimeBoards();
    void refresh();
    void moveSelection(int step);
    void selectBoard(int index);
    void switchClass(int step);
    void close();
    void drawText(const sf::String& string, int align, float x, float y, float width);
    void drawRows(const std::vector<LeaderboardEntry>& entries, float x, float y);
    void drawStatus(int state, float x, float y);
    Leaderboard* selectedBoard() const;
    float columnLeft() const;
    bool hasFont() const;
};

} // namespace zev
