#!/bin/sh
# Draws the two programs' icons from the logo's emblem: a wall standing on a strip footing in
# section, with its bottom bars and the soil pressure beneath, on a rounded plate in the
# volume's own colour (the frame-rule colours of its pages). Writes a scalable SVG per program
# and PNGs at the sizes of the hicolor theme (192 and 512 for the web edition's app manifest). Needs ImageMagick's convert.
set -eu
cd "$(dirname "$0")"

draw() {
  # $1 program, $2 plate colour, $3 plate edge colour
  cat >"$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <rect x="8" y="8" width="240" height="240" rx="36" fill="$2" stroke="$3" stroke-width="6"/>
  <rect x="24" y="24" width="208" height="208" rx="24" fill="#ffffff"/>
  <line x1="30" y1="92" x2="226" y2="92" stroke="#c04000" stroke-width="6"/>
  <g stroke="#c04000" stroke-width="3">
    <line x1="44" y1="96" x2="32" y2="110"/><line x1="62" y1="96" x2="50" y2="110"/>
    <line x1="80" y1="96" x2="68" y2="110"/><line x1="186" y1="96" x2="174" y2="110"/>
    <line x1="204" y1="96" x2="192" y2="110"/><line x1="222" y1="96" x2="210" y2="110"/>
  </g>
  <g stroke="#5a6248" stroke-width="5" fill="#c8ccba">
    <rect x="46" y="170" width="164" height="16" fill="#e2e4d6"/>
    <rect x="58" y="130" width="140" height="40"/>
    <rect x="106" y="36" width="44" height="94"/>
  </g>
  <g stroke="#006400" stroke-width="4" stroke-linecap="square">
    <line x1="68" y1="138" x2="68" y2="160"/><line x1="68" y1="160" x2="188" y2="160"/><line x1="188" y1="160" x2="188" y2="138"/>
  </g>
  <g fill="#006400">
    <circle cx="84" cy="155" r="4"/><circle cx="108" cy="155" r="4"/><circle cx="132" cy="155" r="4"/>
    <circle cx="156" cy="155" r="4"/><circle cx="176" cy="155" r="4"/>
  </g>
  <g stroke="#400040" stroke-width="4" fill="#400040">
    <line x1="70" y1="222" x2="70" y2="200"/><polygon points="62,204 78,204 70,192"/>
    <line x1="104" y1="222" x2="104" y2="200"/><polygon points="96,204 112,204 104,192"/>
    <line x1="152" y1="222" x2="152" y2="200"/><polygon points="144,204 160,204 152,192"/>
    <line x1="186" y1="222" x2="186" y2="200"/><polygon points="178,204 194,204 186,192"/>
  </g>
</svg>
SVG
  for size in 16 22 24 32 48 64 128 192 256 512; do
    mkdir -p "${size}x${size}"
    convert -background none -density 384 "$1.svg" -resize "${size}x${size}" -strip "${size}x${size}/$1.png"
  done
}

draw lorvane '#c0c0ff' '#8080d0'
draw vandrel '#188be0' '#0c5a96'
