# The custom-key page: the profile buttons and the key function picker's button strip.

# clavira_profile_button(<name> <primitive>...): four 36 x 36 frames (normal, hover, pressed,
# disabled), each a rounded plate with the pictogram stroked over it in the frame's colour.
function(clavira_profile_button name)
  set(args -size 144x36 xc:none -strokewidth 2)
  set(x 0)
  foreach(look "#2A2D35;#C8CDD6" "#343843;#FFFFFF" "#0A6E9C;#FFFFFF" "#1B1D22;#4A4E56")
    list(GET look 0 plate)
    list(GET look 1 color)
    math(EXPR right "${x} + 35")
    list(APPEND args -stroke none -fill ${plate} -draw "roundrectangle ${x},0 ${right},35 6,6"
         -fill none -stroke ${color})
    foreach(primitive ${ARGN})
      list(APPEND args -draw "translate ${x},0 ${primitive}")
    endforeach()
    math(EXPR x "${x} + 36")
  endforeach()
  clavira_skin_image(${name} ${args})
endfunction()

# Add: a plus.
clavira_profile_button(imgbtn_add.png "line 18,9 18,27" "line 9,18 27,18")
# Delete: a minus.
clavira_profile_button(imgbtn_del.png "line 9,18 27,18")
# Rename: a pencil over a line.
clavira_profile_button(imgbtn_edit.png "line 11,23 23,11" "line 13,25 25,13" "line 9,28 27,28")
# Import: an arrow down into a tray.
clavira_profile_button(imgbtn_import.png
  "line 18,7 18,21" "line 13,16 18,21" "line 23,16 18,21" "polyline 8,21 8,28 28,28 28,21")
# Export: an arrow up out of a tray.
clavira_profile_button(imgbtn_export.png
  "line 18,7 18,21" "line 13,12 18,7" "line 23,12 18,7" "polyline 8,21 8,28 28,28 28,21")

# Picker key button, 4 x (40 x 28): normal, hover, pressed or checked, disabled; a nine-patch
# with 8-pixel corners like the toolkit's own strip.
clavira_skin_image(img_customkey.png
  -size 160x28 xc:none
  -stroke "#3A3F4A" -fill "#2A2D35" -draw "roundrectangle 0,0 39,27 4,4"
  -stroke "#00B4FF" -fill "#343843" -draw "roundrectangle 40,0 79,27 4,4"
  -stroke "#00B4FF" -fill "#0A6E9C" -draw "roundrectangle 80,0 119,27 4,4"
  -stroke "#2A2A2A" -fill "#1B1D22" -draw "roundrectangle 120,0 159,27 4,4")
