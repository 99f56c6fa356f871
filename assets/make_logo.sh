#!/bin/sh
# Draws the Tolvenar logo (539 x 192 pixels): a wall on a strip footing in section, with the
# word "Tolvenar" beside it. Writes the two forms the title pages embed: a 24-bit bitmap
# (logo.bmp) and a JPEG (logo.jpg). Needs ImageMagick's convert.
set -eu
cd "$(dirname "$0")"

font=/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
concrete='rgb(200,204,186)'
lean='rgb(226,228,214)'
outline='rgb(90,98,72)'
ground='rgb(192,64,0)'
steel='rgb(0,100,0)'
arrows='rgb(64,0,64)'
ink='rgb(24,80,160)'

# Soil hatching under the ground line, either side of the wall.
hatch=''
for x in 14 30 46 62 78 126 142 158 174 190; do
  hatch="$hatch line $x,74 $((x - 10)),84"
done
# Bar dots along the bottom reinforcement, and soil-pressure arrows under the base.
dots=''
for x in 58 76 94 112 130 148; do
  dots="$dots circle $x,147 $((x + 2)),147"
done
arrowset=''
for x in 48 72 96 120 144 168; do
  arrowset="$arrowset line $x,188 $x,177 polygon $((x - 4)),180 $((x + 4)),180 $x,174"
done

convert -size 539x192 xc:white \
  -stroke "$ground" -strokewidth 3 -draw "line 6,70 204,70" \
  -strokewidth 1 -draw "$hatch" \
  -stroke "$outline" -strokewidth 2 -fill "$lean" -draw "rectangle 32,160 184,171" \
  -fill "$concrete" -draw "rectangle 44,130 172,160" \
  -draw "rectangle 92,14 124,130" \
  -stroke "$steel" -strokewidth 2 -fill none -draw "polyline 52,136 52,152 164,152 164,136" \
  -fill "$steel" -strokewidth 1 -draw "$dots" \
  -stroke "$arrows" -fill "$arrows" -draw "$arrowset" \
  -stroke none -fill "$ink" -font "$font" -pointsize 60 -draw "text 224,110 'Tolvenar'" \
  -fill "$ground" -draw "rectangle 226,128 512,131" \
  -fill 'rgb(90,90,90)' -font "$sans" -pointsize 21 -draw "text 226,160 'building foundations'" \
  -strip logo.png

convert logo.png -alpha off -type TrueColor -strip BMP3:logo.bmp
convert logo.png -alpha off -strip -quality 92 -sampling-factor 1x1 logo.jpg
rm logo.png
