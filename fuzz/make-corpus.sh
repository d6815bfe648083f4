#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into OUT/<target>/, together with
# the committed regression inputs (findings that were fixed).
# Usage: fuzz/make-corpus.sh OUT
set -euo pipefail
out=${1:?usage: make-corpus.sh OUT}
here=$(cd "$(dirname "$0")" && pwd)

# seed TARGET NAME: one input from standard input.
seed() {
  mkdir -p "$out/$1"
  cat > "$out/$1/$2"
}
# Bytes with backslash escapes (\xHH, \\) and no other meaning.
bytes() { printf '%b' "$@"; }
repeat() { printf "%.0s$2" $(seq "$1"); }
# A text field: the text, then blanks up to the width.
field() { printf '%s%*s' "$1" $(($2 - ${#1})) ''; }

# fuzz_trailer: a byte telling how many audio bytes come first, then the end of
# the file. trailer ID TITLE ARTIST ALBUM YEAR writes all but comment and genre.
trailer() { printf '%s' "$1"; field "$2" 30; field "$3" 30; field "$4" 30; field "$5" 4; }
bytes '' | seed fuzz_trailer empty
{ bytes '\x10'; repeat 100 ' '; } | seed fuzz_trailer short-file
{ bytes '\x0a'; trailer TAG 'Back In Black' 'AC/DC' 'Live' 1999; field 'comment' 30; bytes '\x11'; } |
  seed fuzz_trailer tagged
{ bytes '\x0a'; trailer tag 'Title' '' '' ''; field '' 30; bytes '\xff'; } | seed fuzz_trailer lower-case-id
{ bytes '\x00'; trailer TAG "$(repeat 30 x)" '  two' '' '99'; repeat 29 '\x00'; bytes '\x07\xc8'; } |
  seed fuzz_trailer track-in-comment
{ bytes '\x00TAG'; repeat 125 '\x00'; } | seed fuzz_trailer zero-fields
{ bytes '\x80'; repeat 20 ' '; bytes 'TAG'; } | seed fuzz_trailer id-not-at-the-end

# fuzz_formatter: artist, title, album, year, comment and path, each ended by a
# backslash and x (a doubled backslash is one backslash); then the format, the
# genre byte and four bytes of the number.
record='AC/DC\\x''Back: In *Black*?\\x''Live <99>\\x''99\\x''x "y" | z\\x''c:\\\\mp3\\\\my.song.mp3\\x'
number='\x11\x07\x00\x00\x80'  # genre 17, number 7
formats=('' '%1 - %2' '%3%5' '%4-%8' '100%% %1' '%9x' 'abc%' 'x\\y/z' 'a\x09b' '%6%7' '\xe9t\xe9')
for i in "${!formats[@]}"; do
  bytes "$record${formats[$i]}$number" | seed fuzz_formatter "format-$i"
done
# Texts of the full width take no end mark; the number is the largest.
{ repeat 30 A; repeat 30 B; bytes '\\x\\x\\xc:\\\\'; repeat 250 n
  bytes '.mp3\\x%1%2%7%7%7\xff\xff\xff\xff\xff'; } | seed fuzz_formatter long-fields

# fuzz_matcher: the format, ended by a backslash and x, then the name.
matches=('%1 - %2\\x''AC-DC - Back in Black' '%8 - %2\\x''01 - Hells Bells'
         '%8. %1 - %2 (%4)\\x''03. Ada Vale - Night Train (19999)' '%1 - %6\\x''X - classic ROCK'
         '%%%9%1 %7\\x''%9x y' 'caf\xe9 %2\\x''CAF\xc9 x' '%8%2\\x''01Song')
for i in "${!matches[@]}"; do
  bytes "${matches[$i]}" | seed fuzz_matcher "match-$i"
done
# Many placeholders over a long name, which backtracking would never finish.
{ repeat 120 '%%7'; bytes 'b\\x'; repeat 255 a; } | seed fuzz_matcher many-placeholders

# fuzz_paths: a byte picking the code page of the conversion, then the path.
paths=('c:\\music\\song.mp3' 'C:\\MUSIC\\PAIR.MP3' 'c:\\music\\pair.mp3' 'c:\\caf\xe9\\\xc9t\xe9.mp3'
       'c:\\???\\?.mp3' 'c:\\link\\rock\\' 'c:\\.cache\\' 'c:\\..\\x' 'c:' 'c:\\back\\slash.mp3'
       'c:\\??.mp3' 'q:\\x' "c:\\\\$(repeat 256 a)")
for i in "${!paths[@]}"; do
  bytes "\x03${paths[$i]}" | seed fuzz_paths "path-$i"
done

# fuzz_transfer: steps of three bytes: move or copy (bit 0: copy; bit 1: the
# user has a turn after the step; bit 2: on a stick; bit 3: one that makes second
# links), the source, the target folder (high four bits) and name (low four bits).
plans=('\x00\x00\x25'                  # move one.mp3 to b\new.mp3
       '\x01\x00\x00'                  # copy one.mp3 onto itself
       '\x00\x01\x02\x00\x02\x03'      # PAIR.mp3 to pair.mp3, pair.mp3 to Pair.mp3
       '\x01\x06\x15\x01\x07\x15'      # copy the link to a song, the other link
       '\x00\x08\x2c\x01\x09\x2c'      # the FIFO, a missing file
       '\x01\x04\x05\x01\x04\x06'      # new.mp3 then NEW.mp3 in a
       '\x00\x0a\x27\x02\x03\x3c\x01\x0b\x4d'  # a folder, deep.mp3 to the root, no folder
       '\x04\x00\x01\x05\x04\x25\x04\x02\x03'  # on a stick: ONE.MP3, a copy, pair.mp3 to Pair.mp3
       '\x0c\x00\x01\x0d\x04\x25\x0c\x03\x0b')  # the same with second links, deep.mp3 to a
for i in "${!plans[@]}"; do
  bytes "${plans[$i]}" | seed fuzz_transfer "plan-$i"
done

for dir in "$here"/regressions/*/; do
  mkdir -p "$out/$(basename "$dir")"
  cp "$dir"* "$out/$(basename "$dir")/"
done
