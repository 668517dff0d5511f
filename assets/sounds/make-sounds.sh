#!/bin/sh
# Synthesises the game's twelve sound effects with SoX and encodes them with LAME (Debian: sox, lame).
# Only needed to change a sound: the MP3 files beside this script are committed and the build copies them.
# Each effect is mono, 44.1 kHz, under 1.5 s, peak-normalised between -3 and -6 dBFS by its character (short
# hits high, sustained tones lower) so that their loudness over the sounding part stays within about 8 dB.
# Usage: ./make-sounds.sh [output folder, default: this script's folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fmt="-r 44100 -c 1 -b 16"

tone() { # tone NAME SECONDS SYNTH-ARGS... : one synthesised voice into $work/NAME.wav
    name=$1; shift; len=$1; shift
    sox -R -n $fmt "$work/$name.wav" synth "$len" "$@"
}
mix() { # mix OUT IN... : sum the inputs
    o=$1; shift
    set -- $(for f in "$@"; do printf '%s ' "$work/$f.wav"; done)
    if [ $# -eq 1 ]; then cp "$1" "$work/$o.wav"; else sox -R -m "$@" "$work/$o.wav"; fi
}
delay() { # delay NAME SECONDS : a copy of NAME starting later
    sox -R "$work/$1.wav" "$work/$1_d$2.wav" pad "$2"
}
finish() { # finish NAME PEAK-DB : trim, normalise, encode
    sox -R "$work/$1.wav" "$work/$1_n.wav" gain -n "$2"
    lame --quiet -m m -b 96 --resample 44.1 "$work/$1_n.wav" "$out/$1.mp3"
}

# kachi03: the interface click, a short bright tick.
tone k03a 0.035 sine 3200 fade l 0 0.035 0.033
tone k03b 0.02 pinknoise highpass 2000 fade l 0 0.02 0.019
mix kachi03 k03a k03b
finish kachi03 -3

# kachi38: the volume sample, a rounder wooden tap.
tone k38a 0.09 sine 1250 fade l 0 0.09 0.085
tone k38b 0.09 sine 2500 fade l 0 0.05 0.048
tone k38c 0.015 pinknoise lowpass 4000 fade l 0 0.015 0.014
mix kachi38 k38a k38b k38c
finish kachi38 -3

# silent: played at volume 0 to wake the audio device.
sox -R -n $fmt "$work/silent.wav" trim 0 0.2
lame --quiet -m m -b 32 --resample 44.1 "$work/silent.wav" "$out/silent.mp3"

# cardFan1: a fan of cards riffled open, a fluttering band of noise.
tone fan 0.42 whitenoise gain -8 sinc 1800-7000 tremolo 28 95 fade q 0.03 0.42 0.16
cp "$work/fan.wav" "$work/cardFan1.wav"
finish cardFan1 -4

# cardSlide5: one card sliding across the felt, a soft swish.
tone slide 0.26 pinknoise gain -8 sinc 900-5000 fade q 0.05 0.26 0.17
cp "$work/slide.wav" "$work/cardSlide5.wav"
finish cardSlide5 -4

# chipLay1: a chip laid on the table, a clack with a small bounce.
tone c1a 0.08 sine 2650 fade l 0 0.08 0.075
tone c1b 0.06 sine 4100 fade l 0 0.06 0.055
tone c1c 0.012 whitenoise gain -8 sinc 2000-8000 fade l 0 0.012 0.011
mix c1hit c1a c1b c1c
sox -R "$work/c1hit.wav" "$work/c1bounce.wav" gain -9 pad 0.055
mix chipLay1 c1hit c1bounce
finish chipLay1 -3

# chipLay2: the automatic pass, a brighter double chip.
tone c2a 0.07 sine 3700 fade l 0 0.07 0.065
tone c2b 0.05 sine 5600 fade l 0 0.05 0.045
tone c2c 0.01 whitenoise gain -8 sinc 3000-9000 fade l 0 0.01 0.009
mix c2hit c2a c2b c2c
sox -R "$work/c2hit.wav" "$work/c2second.wav" gain -4 pad 0.09
mix chipLay2 c2hit c2second
finish chipLay2 -3

# chipsHandle1: a tunnel opens, a small two-note chime.
tone ch1 0.7 sine 1568 fade l 0 0.7 0.68
tone ch1h 0.4 sine 4704 fade l 0 0.4 0.38
tone ch2 0.6 sine 2093 fade l 0 0.6 0.58
tone ch2h 0.35 sine 6279 fade l 0 0.35 0.33
mix ch1m ch1 ch1h
mix ch2m ch2 ch2h
delay ch2m 0.11
mix chipsHandle1 ch1m ch2m_d0.11
finish chipsHandle1 -6

# button25: a seat takes its rank, a rising blip.
tone b25a 0.12 sine 620-1240 fade q 0.005 0.12 0.05
tone b25b 0.16 sine 930-1860 fade q 0.005 0.16 0.09
delay b25b 0.1
mix button25 b25a b25b_d0.1
finish button25 -5

# button62: last place or a forbidden finish, a low falling knock.
tone b62a 0.32 sine 260-110 fade l 0 0.32 0.3
tone b62b 0.03 brownnoise lowpass 900 fade l 0 0.03 0.028
tone b62c 0.3 square 130-90 lowpass 600 fade l 0 0.3 0.28
mix button62 b62a b62b b62c
finish button62 -3

# small-bell02: the start of a game, a small bell with inharmonic partials.
tone bell1 1.2 sine 1760 fade l 0 1.2 1.18
tone bell2 0.8 sine 4180 fade l 0 0.8 0.78
tone bell3 0.5 sine 6050 fade l 0 0.5 0.48
tone bell4 0.006 whitenoise highpass 5000 fade l 0 0.006 0.005
mix small-bell02 bell1 bell2 bell3 bell4
finish small-bell02 -5

# conga01: the result popup, a short conga flourish (open, open, slap, low open).
drum() { # drum NAME HZ SECONDS
    tone "$1t" "$3" sine "$2"-"$(($2 * 8 / 10))" fade l 0 "$3" "$(echo "$3" | awk '{print $1 * 0.95}')"
    tone "$1n" 0.012 pinknoise gain -8 sinc 1500-6000 fade l 0 0.012 0.011
    mix "$1" "$1t" "$1n"
}
drum hitA 330 0.16
drum hitB 330 0.16
drum hitC 440 0.12
drum hitD 250 0.35
delay hitB 0.13
delay hitC 0.26
delay hitD 0.42
mix conga01 hitA hitB_d0.13 hitC_d0.26 hitD_d0.42
finish conga01 -3

echo "sounds written to $out"
