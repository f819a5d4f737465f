# The record list's buttons on the macro page, 4 x (32 x 32): normal, hover, pressed, disabled.
# Each frame is the image button's rounded tile with a glyph: a clock, an arrow up, an arrow down
# and a cross.
set(macro_tiles
  -stroke "#3A3F4A" -fill "#2A2D35" -draw "roundrectangle 0,0 31,31 8,8"
  -stroke "#00B4FF" -fill "#343843" -draw "roundrectangle 32,0 63,31 8,8"
  -stroke "#00B4FF" -fill "#0A6E9C" -draw "roundrectangle 64,0 95,31 8,8"
  -stroke "#2C2F36" -fill "#24262B" -draw "roundrectangle 96,0 127,31 8,8")

clavira_skin_image(btn_record_time.png
  -size 128x32 xc:none ${macro_tiles} -strokewidth 2 -fill none
  -stroke "#D8DCE3" -draw "circle 16,16 16,7" -draw "polyline 16,10 16,16 21,19"
  -stroke "#FFFFFF" -draw "circle 48,16 48,7" -draw "polyline 48,10 48,16 53,19"
  -stroke "#FFFFFF" -draw "circle 80,16 80,7" -draw "polyline 80,10 80,16 85,19"
  -stroke "#5A5D64" -draw "circle 112,16 112,7" -draw "polyline 112,10 112,16 117,19")

clavira_skin_image(btn_record_up.png
  -size 128x32 xc:none ${macro_tiles} -stroke none
  -fill "#D8DCE3" -draw "polygon 16,8 24,18 19,18 19,24 13,24 13,18 8,18"
  -fill "#FFFFFF" -draw "polygon 48,8 56,18 51,18 51,24 45,24 45,18 40,18"
  -fill "#FFFFFF" -draw "polygon 80,8 88,18 83,18 83,24 77,24 77,18 72,18"
  -fill "#5A5D64" -draw "polygon 112,8 120,18 115,18 115,24 109,24 109,18 104,18")

clavira_skin_image(btn_record_down.png
  -size 128x32 xc:none ${macro_tiles} -stroke none
  -fill "#D8DCE3" -draw "polygon 16,24 24,14 19,14 19,8 13,8 13,14 8,14"
  -fill "#FFFFFF" -draw "polygon 48,24 56,14 51,14 51,8 45,8 45,14 40,14"
  -fill "#FFFFFF" -draw "polygon 80,24 88,14 83,14 83,8 77,8 77,14 72,14"
  -fill "#5A5D64" -draw "polygon 112,24 120,14 115,14 115,8 109,8 109,14 104,14")

clavira_skin_image(btn_record_del.png
  -size 128x32 xc:none ${macro_tiles} -strokewidth 3 -fill none
  -stroke "#D8DCE3" -draw "line 10,10 22,22" -draw "line 22,10 10,22"
  -stroke "#FFFFFF" -draw "line 42,10 54,22" -draw "line 54,10 42,22"
  -stroke "#FFFFFF" -draw "line 74,10 86,22" -draw "line 86,10 74,22"
  -stroke "#5A5D64" -draw "line 106,10 118,22" -draw "line 118,10 106,22")
