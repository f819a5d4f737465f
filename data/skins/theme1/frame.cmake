# The main window's frame: the background, the caption band and the three caption buttons.

# Background: a dark field, a shade lighter towards the bottom, stretched over the client.
clavira_skin_image(main_bkg.png
  -size 16x720 "gradient:#15171B-#1E2127")

# Caption band: a slightly lighter strip with an accent line along its lower edge.
clavira_skin_image(pic_caption.png
  -size 16x50 "gradient:#23262D-#1B1D22"
  -fill "#00B4FF" -draw "rectangle 0,49 15,49")

# clavira_caption_button(<name> <primitive>...): four 30 x 30 frames (normal, hover, pressed,
# disabled); each primitive an MVG draw command in the frame's own coordinates, stroked in the
# frame's colour over the frame's plate.
function(clavira_caption_button name)
  set(args -size 120x30 xc:none -strokewidth 2)
  set(x 0)
  foreach(look "none;#A8AEB8" "#2E323A;#FFFFFF" "#0A6E9C;#FFFFFF" "none;#4A4E56")
    list(GET look 0 plate)
    list(GET look 1 color)
    math(EXPR right "${x} + 29")
    list(APPEND args -stroke none -fill ${plate} -draw "roundrectangle ${x},0 ${right},29 5,5"
         -fill none -stroke ${color})
    foreach(primitive ${ARGN})
      list(APPEND args -draw "translate ${x},0 ${primitive}")
    endforeach()
    math(EXPR x "${x} + 30")
  endforeach()
  clavira_skin_image(${name} ${args})
endfunction()

clavira_caption_button(main_sysbtn_close.png "line 9,9 21,21" "line 21,9 9,21")
clavira_caption_button(main_sysbtn_min.png "line 8,20 22,20")
# The website: a globe with its meridian and equator.
clavira_caption_button(main_sysbtn_website.png
  "circle 15,15 15,6" "ellipse 15,15 4,9 0,360" "line 6,15 24,15")
