#!/bin/bash
# Synthesises the campaign's music with sox and oggenc: a loop for each
# theme and one for the boss fights, 20 to 36 seconds each, mono at 22050 Hz.
# Writes below data/base/music.
#
# A track is three parts mixed: the harmony (the shared "bar": an arpeggio
# over a bass note, one bar a chord), a drum loop and a lead melody. Steps are
# sixteenths of an even number of hundredths of a second, so every part is a
# whole number of samples long and the parts stay in time over the loop.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
music="$root/data/base/music"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$music"

. "$root/tools/sound_helpers.sh"

half() { echo "$1 / 2" | bc -l; }
times() { echo "$1 * $2" | bc -l; }

# kit STEP: the drum hits, each exactly one step long; a theme may redraw
# one of "$tmp/kit_*.wav" after this to change its sound.
kit() {
    local step=$1
    tone "$tmp/kit_kick.wav" "$step" sine 150:40 vol 0.9 fade 0 "$step" "$(times "$step" 0.7)"
    tone "$tmp/kit_snare.wav" "$step" whitenoise 0 bandpass 1800 1200 vol 0.6 fade 0 "$step" "$(times "$step" 0.8)"
    tone "$tmp/kit_hat.wav" "$step" whitenoise 0 vol 0.25 highpass 6000 fade 0 "$step" "$(times "$step" 0.9)"
    tone "$tmp/kit_rest.wav" "$step" sine 0 vol 0
}

# beat OUT KICK SNARE HAT: one bar of drums; each pattern has a mark a
# step, "x" a hit and "." a rest.
beat() {
    local out=$1 voice parts pattern k mark
    shift
    local voices=""
    for voice in kick snare hat; do
        pattern=$1
        shift
        parts=""
        for ((k = 0; k < ${#pattern}; k++)); do
            mark=${pattern:k:1}
            if [ "$mark" = x ]; then parts="$parts $tmp/kit_$voice.wav"; else parts="$parts $tmp/kit_rest.wav"; fi
        done
        sox $parts $fmt "$tmp/beat_$voice.wav"
        voices="$voices $tmp/beat_$voice.wav"
    done
    sox -m $voices $fmt "$out"
}

# melody OUT EIGHTH WAVE NOTES...: a note is a semitone offset from A4 or
# "r" for a rest, "*K" after it holds it for K eighths.
melody() {
    local out=$1 eighth=$2 wave=$3
    shift 3
    local parts="" n=0 token note count length
    for token in "$@"; do
        note=${token%%\**}
        count=1
        [ "$note" != "$token" ] && count=${token#*\*}
        length=$(times "$eighth" "$count")
        if [ "$note" = r ]; then
            tone "$tmp/lead$n.wav" "$length" sine 0 vol 0
        else
            tone "$tmp/lead$n.wav" "$length" "$wave" "%$note" vol 0.35 fade 0.01 "$length" "$(times "$length" 0.4)"
        fi
        parts="$parts $tmp/lead$n.wav"
        n=$((n + 1))
    done
    sox $parts $fmt "$out"
}

# loop IN OUT TIMES: the part played TIMES times in a row
loop() {
    sox "$1" $fmt "$2" repeat $(($3 - 1))
}

# track OUT HARMONY DRUMS LEAD [effects...]: mixes the three parts (drums
# and lead a little softer), applies the theme's effects and encodes. The
# echo and chorus tails are cut, so the loop is exactly as long as its bars
# (-V1: sox warns about a cut where there is no tail).
track() {
    local out=$1 harm=$2 drums=$3 lead=$4
    shift 4
    sox -V1 -m -v 0.5 "$harm" -v 0.35 "$drums" -v 0.3 "$lead" $fmt "$tmp/mix.wav" "$@" \
        trim 0 "$(soxi -s "$harm")s" gain -n -3
    oggenc -Q -q 0 --serial 1 -o "$out" "$tmp/mix.wav"
}

# Chords as (root, third, fifth, octave) in semitones from A4.
C=-9,-5,-2,3
Cm=-9,-6,-2,3
D=-7,-3,0,5
Dm=-7,-4,0,5
E=-5,-1,2,7
Em=-5,-2,2,7
F=-16,-12,-9,-4
Fm=-16,-13,-9,-4
G=-14,-10,-7,-2
Gm=-14,-11,-7,-2
Am=-12,-9,-5,0
Bb=-11,-7,-4,1
Bdim=-10,-7,-4,2
Ab=-13,-9,-6,-1
Eb=-18,-14,-11,-6

# The station: the launch pad and the hub. C major, friendly sine bells,
# 94 beats a minute; 12 bars, 31 s.
kit 0.16
bars "$tmp/h.wav" 0.32 sine "0 2 1 3 2 1 3 2" $C $Am $F $G $C $Am $F $G $Am $F $G $C
beat "$tmp/b.wav" "x.......x......." "....x.......x..." "..x...x...x...x."
loop "$tmp/b.wav" "$tmp/d.wav" 12
melody "$tmp/m.wav" 0.32 triangle 15*2 r 12 15 17 19*2 \
    15*3 r 10 12 14*2 12*2 r 10 9 7 9*2 10*2 14*2 12*4 \
    19*2 r 17 15*2 14 12 14*2 15*2 17*2 r*2 12 10 9 10*2 12 14*2 15*4 r*4 r*32
track "$music/station.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/m.wav" reverb 30

# The cave: A minor, slow triangles, drips for hats, a long echo;
# 72 beats a minute, 8 bars, 26 s.
kit 0.2
tone "$tmp/kit_hat.wav" 0.2 sine 1800:2400 vol 0.2 fade 0 0.2 0.18
bars "$tmp/h.wav" 0.4 triangle "0 1 2 1 3 2 1 2" $Am $F $Dm $E $Am $F $G $E
beat "$tmp/b.wav" "x...........x..." "................" ".....x.......x.."
loop "$tmp/b.wav" "$tmp/d.wav" 8
melody "$tmp/m.wav" 0.4 sine 12*3 r 10 8*2 7 \
    8*4 r*2 7 5 3*3 r 5*2 7*2 r*8 \
    15*3 r 12 10*2 8 7*4 r*2 8 10 12*6 r*2 r*8
track "$music/cave.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/m.wav" echo 0.8 0.7 240 0.4 reverb 60

# The forest: E minor, plucked strings, a shaker and a trembling flute;
# 107 beats a minute, 16 bars, 36 s.
kit 0.14
tone "$tmp/kit_hat.wav" 0.14 pinknoise 0 highpass 3000 vol 0.2 fade 0.03 0.14 0.1
bars "$tmp/h.wav" 0.28 pluck "0 2 3 2 1 2 3 1" $Em $C $G $D $Em $C $Am $D $Em $G $C $D $Em $C $Am $D
beat "$tmp/b.wav" "x.......x..x...." "................" "x.x.x.x.x.x.x.x."
loop "$tmp/b.wav" "$tmp/d.wav" 16
melody "$tmp/m.wav" 0.28 sine 19*2 17 19 22*2 19 17 \
    15*4 r 14 15 17 19*3 17 15*2 14 12 14*6 r*2 \
    19*2 22 24 26*2 24 22 19*4 r*2 17 15 14*3 12 10*2 12 14 7*6 r*2
loop "$tmp/m.wav" "$tmp/l.wav" 2
track "$music/forest.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/l.wav" tremolo 5 20 reverb 40

# The lab: D minor, square pulses and a clicking beat; 125 beats a minute,
# 16 bars, 31 s.
kit 0.12
tone "$tmp/kit_snare.wav" 0.12 square 1200:200 vol 0.25 fade 0 0.12 0.1
bars "$tmp/h.wav" 0.24 square "0 1 2 3 2 1 2 3" $Dm $Bb $F $C $Dm $Bb $Gm $Am $Dm $Bb $C $Am $Dm $Bb $F $C
beat "$tmp/b.wav" "x.....x...x....." "....x.......x..." "xxx.xxx.xxx.xxx."
loop "$tmp/b.wav" "$tmp/d.wav" 16
melody "$tmp/m.wav" 0.24 triangle 5 r 8 r 12*2 10 8 \
    7*2 5 7 8*4 5 r 8 r 12*2 15 12 10*4 r*4 \
    17 r 15 r 13*2 12 10 12*2 10 8 7*4 5 7 8 10 12*2 10 8 5*6 r*2
loop "$tmp/m.wav" "$tmp/l.wav" 2
track "$music/lab.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/l.wav" reverb 20

# The factory: E minor, sawtooth riffs over a four-on-the-floor stamp and
# a clanking anvil; 125 beats a minute, 16 bars, 31 s.
kit 0.12
tone "$tmp/kit_snare.wav" 0.12 square 2200 vol 0.2 fade 0 0.12 0.11
bars "$tmp/h.wav" 0.24 sawtooth "0 0 2 0 3 0 2 1" $Em $Em $C $D $Em $Em $C $D $Am $C $D $Em $Em $Em $C $D
beat "$tmp/b.wav" "x...x...x...x..." "..x.......x..x.." "..x...x...x...x."
loop "$tmp/b.wav" "$tmp/d.wav" 16
melody "$tmp/m.wav" 0.24 square 7*2 r 7 10*2 7 5 \
    7*4 r*4 7*2 r 7 12*2 10 7 5*4 r*4 \
    12*2 r 12 14*2 12 10 7*4 r*4 5*2 r 5 7*2 10 12 7*4 r*4
loop "$tmp/m.wav" "$tmp/l.wav" 2
track "$music/factory.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/l.wav" overdrive 6 reverb 15

# The sewer: C minor, a lazy swing in low triangles, drips and a hollow
# echo; 83 beats a minute, 10 bars, 29 s.
kit 0.18
tone "$tmp/kit_hat.wav" 0.18 sine 2400:1200 vol 0.15 fade 0 0.18 0.16
tone "$tmp/kit_snare.wav" 0.18 brownnoise 0 lowpass 900 vol 0.7 fade 0 0.18 0.15
bars "$tmp/h.wav" 0.36 triangle "0 2 0 1 3 1 2 1" $Cm $Ab $Fm $G $Cm $Ab $Eb $G $Fm $G
beat "$tmp/b.wav" "x.....x.x......." "....x.......x..." "..........x....x"
loop "$tmp/b.wav" "$tmp/d.wav" 10
melody "$tmp/m.wav" 0.36 triangle 3*2 r 6 8*2 6 3 \
    2*3 r 3 2 0*2 -1*4 r*4 3*2 6 8 10*2 8 6 \
    8*3 6 3*2 r*2 2*2 0 -1 0*2 2*2 3*6 r*2 r*8 r*8 r*8
track "$music/sewer.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/m.wav" echo 0.8 0.6 180 0.35 reverb 50

# The military base: D minor, a marching snare and square bugles;
# 107 beats a minute, 16 bars, 36 s.
kit 0.14
bars "$tmp/h.wav" 0.28 square "0 2 0 2 1 3 1 2" $Dm $Dm $Bb $C $Dm $Dm $Gm $Am $Bb $C $Am $Dm $Dm $Dm $Bb $C
beat "$tmp/b.wav" "x.......x......." "x.xxx.x.x.xxx.xx" "................"
loop "$tmp/b.wav" "$tmp/d.wav" 16
melody "$tmp/m.wav" 0.28 triangle 5*2 5 5 8*3 5 \
    12*4 10*2 8*2 7*2 7 7 10*3 7 5*4 r*4 \
    12*2 12 12 15*3 12 17*4 15*2 13*2 12*2 10 8 7*2 8*2 5*6 r*2
loop "$tmp/m.wav" "$tmp/l.wav" 2
track "$music/military.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/l.wav" reverb 20

# The temple: E Phrygian, plucked strings over deep toms, mysterious;
# 94 beats a minute, 10 bars, 26 s.
kit 0.16
tone "$tmp/kit_kick.wav" 0.16 sine 110:70 vol 0.9 fade 0 0.16 0.12
tone "$tmp/kit_snare.wav" 0.16 sine 180:120 vol 0.6 fade 0 0.16 0.12
tone "$tmp/kit_hat.wav" 0.16 pinknoise 0 bandpass 2500 800 vol 0.2 fade 0 0.16 0.14
bars "$tmp/h.wav" 0.32 pluck "0 1 2 1 0 3 2 1" $Em $F $Em $Dm $Em $F $G $F $Em $Em
beat "$tmp/b.wav" "x.....x...x....." "...x.......x..x." "x...x...x...x..."
loop "$tmp/b.wav" "$tmp/d.wav" 10
melody "$tmp/m.wav" 0.32 sine 7*3 8 7*2 5 3 \
    2*4 r*2 3 5 7*2 8 10 8*2 7*2 5*6 r*2 \
    12*3 10 8*2 7 8 10*4 8*2 7*2 5*2 3 2 3*2 5*2 7*6 r*2 r*8 r*8
track "$music/temple.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/m.wav" reverb 60

# The dream: F major sevenths in sine bells, no drums but a soft shaker,
# a slow chorus; 83 beats a minute, 10 bars, 29 s.
kit 0.18
tone "$tmp/kit_hat.wav" 0.18 pinknoise 0 highpass 5000 vol 0.12 fade 0.05 0.18 0.12
Fmaj7=-16,-12,-9,-5
Dm7=-7,-4,0,3
Bbmaj7=-11,-7,-4,0
C7=-9,-5,-2,1
bars "$tmp/h.wav" 0.36 sine "0 1 2 3 2 3 1 2" $Fmaj7 $Dm7 $Bbmaj7 $C7 $Fmaj7 $Dm7 $Bbmaj7 $C7 $Bbmaj7 $C7
beat "$tmp/b.wav" "................" "................" "..x...x...x...x."
loop "$tmp/b.wav" "$tmp/d.wav" 10
melody "$tmp/m.wav" 0.36 triangle 12*3 15 19*2 17 15 \
    17*4 r*2 15 12 10*3 12 14*2 15*2 12*6 r*2 \
    24*3 22 19*2 17 15 17*3 19 20*2 17*2 15*4 14*2 12*2 12*6 r*2 r*8 r*8
track "$music/dream.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/m.wav" chorus 0.7 0.9 55 0.4 0.25 2 -t reverb 70

# The fortress: C minor, low sawtooths and a heavy beat, distorted;
# 125 beats a minute, 16 bars, 31 s.
kit 0.12
bars "$tmp/h.wav" 0.24 sawtooth "0 0 1 0 2 0 1 3" $Cm $Cm $Ab $G $Cm $Cm $Fm $G $Ab $Bb $G $Cm $Cm $Cm $Ab $G
beat "$tmp/b.wav" "x..x..x.x..x..x." "....x.......x..." "x.x.x.x.x.x.x.x."
loop "$tmp/b.wav" "$tmp/d.wav" 16
melody "$tmp/m.wav" 0.24 square 3*3 2 3*2 6 8 \
    7*4 r*2 6 7 8*3 7 6*2 3 2 3*4 r*4 \
    15*3 14 15*2 18 20 19*4 r*2 18 19 20*3 19 18*2 15 14 15*4 r*4
loop "$tmp/m.wav" "$tmp/l.wav" 2
track "$music/fortress.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/l.wav" overdrive 10 reverb 25

# The boss: A minor, fast square arpeggios and full drums, a chromatic
# climb; 150 beats a minute, 16 bars, 26 s.
kit 0.1
bars "$tmp/h.wav" 0.2 square "0 1 2 3 2 3 2 1" $Am $Am $F $E $Am $Am $F $E $Dm $E $F $E $Dm $E $F $E
beat "$tmp/b.wav" "x.x...x.x.x...x." "....x.......x..x" "xxxxxxxxxxxxxxxx"
loop "$tmp/b.wav" "$tmp/d.wav" 16
melody "$tmp/m.wav" 0.2 sawtooth 12 r 12 15 12 r 10 8 \
    7*2 8*2 7*2 5*2 12 r 12 15 12 r 17 15 14*4 11*4 \
    5 r 5 8 5 r 7 8 10*2 11*2 12*2 14*2 15 r 15 17 15 r 14 12 11*4 8*4
loop "$tmp/m.wav" "$tmp/l.wav" 2
track "$music/boss.ogg" "$tmp/h.wav" "$tmp/d.wav" "$tmp/l.wav" overdrive 5 reverb 15
