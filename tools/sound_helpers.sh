# Shared by the sound generators: sourced after "$tmp" names a scratch
# directory. tone and chain make effects, song makes a music loop.

# 16-bit mono at 22050 Hz keeps the effects a few kilobytes each.
fmt="-r 22050 -c 1 -b 16"
# -R seeds the noise generators the same on every run, so the output only
# changes when this script does.
sox() { command sox -R "$@"; }

# tone OUT SECONDS WAVE FREQ [extra effects...]
tone() {
    local out=$1 len=$2 wave=$3 freq=$4
    shift 4
    sox -n $fmt "$out" synth "$len" "$wave" "$freq" "$@"
}

# chain OUT PARTS...: plays the parts one after the other
chain() {
    local out=$1
    shift
    sox "$@" $fmt "$out"
}

# Music: a bass note under an eighth-note arpeggio per bar; chords are given
# as four semitone offsets from A4 (root, third, fifth, octave).
# bar OUT EIGHTH WAVE PATTERN ROOT THIRD FIFTH OCTAVE
bar() {
    local out=$1 eighth=$2 wave=$3 pattern=$4
    shift 4
    local parts="" i=0 step semi length
    for step in $pattern; do
        eval "semi=\${$((step + 1))}"
        tone "$tmp/note$i.wav" "$eighth" "$wave" "%$semi" vol 0.35 fade 0.005 "$eighth" "$(echo "$eighth / 2" | bc -l)"
        parts="$parts $tmp/note$i.wav"
        i=$((i + 1))
    done
    sox $parts $fmt "$tmp/arp.wav"
    length=$(soxi -D "$tmp/arp.wav")
    tone "$tmp/bass.wav" "$length" triangle "%$(($1 - 12))" vol 0.3 fade 0.02 "$length" 0.2
    sox -m "$tmp/arp.wav" "$tmp/bass.wav" $fmt "$out"
}

# bars OUT EIGHTH WAVE PATTERN CHORDS...: one bar per chord ("r,t,f,o"), in a row
bars() {
    local out=$1 eighth=$2 wave=$3 pattern=$4
    shift 4
    local files="" n=0 chord
    for chord in "$@"; do
        bar "$tmp/bar$n.wav" "$eighth" "$wave" "$pattern" $(echo "$chord" | tr ',' ' ')
        files="$files $tmp/bar$n.wav"
        n=$((n + 1))
    done
    sox $files $fmt "$out"
}

# song OUT EIGHTH WAVE PATTERN CHORDS...: the bars with reverb, encoded
song() {
    local out=$1
    shift
    bars "$tmp/bars.wav" "$@"
    sox "$tmp/bars.wav" $fmt "$tmp/song.wav" reverb 25 gain -n -3
    oggenc -Q -q 0 --serial 1 -o "$out" "$tmp/song.wav"
}
