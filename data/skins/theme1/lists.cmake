# Lists, tabs, the device selector, the battery gauge and the update buttons. Tab icons have
# three frames (normal grey, hover white, selected accent); the same shapes are drawn once per
# frame, moved along by the frame width.

# clavira_tab_icon(<name> <primitive>...): a 3-frame strip of 36 x 36 icons, each primitive an
# MVG draw command in the frame's own coordinates, stroked and filled in the frame's colour.
function(clavira_tab_icon name)
  set(args -size 108x36 xc:none -strokewidth 2)
  set(x 0)
  foreach(color "#8A8F99" "#E8ECF2" "#00B4FF")
    list(APPEND args -fill ${color} -stroke ${color})
    foreach(primitive ${ARGN})
      list(APPEND args -draw "translate ${x},0 ${primitive}")
    endforeach()
    math(EXPR x "${x} + 36")
  endforeach()
  clavira_skin_image(${name} ${args})
endfunction()

# Home: a roof over a house with a door.
clavira_tab_icon(icon/tab_home.png
  "polygon 18,5 4,17 32,17"
  "fill none rectangle 9,17 27,31"
  "rectangle 16,23 20,31")
# Custom keys: a keycap with its lit edge.
clavira_tab_icon(icon/tab_customkey.png
  "fill none roundrectangle 5,7 31,29 4,4"
  "roundrectangle 10,11 26,21 2,2"
  "line 9,25 27,25")
# Macros: three recorded steps with their marks.
clavira_tab_icon(icon/tab_macro.png
  "circle 8,10 8,7" "line 14,10 31,10"
  "circle 8,18 8,15" "line 14,18 31,18"
  "circle 8,26 8,23" "line 14,26 31,26")
# Lighting: a sun with eight rays.
clavira_tab_icon(icon/tab_light.png
  "circle 18,18 18,12"
  "line 18,3 18,7" "line 18,29 18,33" "line 3,18 7,18" "line 29,18 33,18"
  "line 7,7 10,10" "line 26,26 29,29" "line 7,29 10,26" "line 26,10 29,7")
# Settings: a gear with a hole.
clavira_tab_icon(icon/tab_config.png
  "fill none stroke-width 5 circle 18,18 18,10"
  "rectangle 16,3 20,8" "rectangle 16,28 20,33" "rectangle 3,16 8,20" "rectangle 28,16 33,20"
  "polygon 6,9 9,6 12,9 9,12" "polygon 24,27 27,24 30,27 27,30"
  "polygon 6,27 9,24 12,27 9,30" "polygon 24,9 27,6 30,9 27,12")

# List row mark, 2 frames of 16 x 16: an open ring, and the ring filled for the selected row.
clavira_skin_image(icon/icon_circle.png
  -size 32x16 xc:none -strokewidth 2
  -fill none -stroke "#8A8F99" -draw "circle 7.5,7.5 7.5,2"
  -fill "#00B4FF" -stroke "#E8ECF2" -draw "circle 23.5,7.5 23.5,2")

# Device selector entries, 2 frames of 60 x 38: listed (dark) and connected (accent edge).
clavira_skin_image(img_device_state.png
  -size 120x38 xc:none -strokewidth 1
  -fill "#1B1D22" -stroke "#3A3E47" -draw "roundrectangle 0,0 59,37 10,10"
  -fill "#12303E" -stroke "#00B4FF" -draw "roundrectangle 60,0 119,37 10,10")

# Battery gauge: the outline with its pole, the level fill that is cut to the level, and the
# charging bolt beside it.
clavira_skin_image(img_battery_bk.png
  -size 48x24 xc:none -strokewidth 2
  -fill none -stroke "#8A8F99" -draw "roundrectangle 1,1 42,22 3,3"
  -fill "#8A8F99" -stroke none -draw "rectangle 44,8 47,15")
clavira_skin_image(img_battery_level.png
  -size 36x16 "xc:#2FBF5A")
clavira_skin_image(img_battery_charging.png
  -size 14x22 xc:none
  -fill "#FFD23F" -draw "polygon 9,0 1,13 6,13 4,21 13,8 8,8")

# Apply and update buttons, 4 frames of 80 x 38: normal, hover, pressed, disabled.
clavira_skin_image(btn_apply.png
  -size 320x38 xc:none -strokewidth 1
  -fill "#0090CC" -stroke "#00B4FF" -draw "roundrectangle 0,0 79,37 8,8"
  -fill "#00A6E8" -stroke "#38C8FF" -draw "roundrectangle 80,0 159,37 8,8"
  -fill "#007AAD" -stroke "#0090CC" -draw "roundrectangle 160,0 239,37 8,8"
  -fill "#2A2D35" -stroke "#3A3E47" -draw "roundrectangle 240,0 319,37 8,8")
