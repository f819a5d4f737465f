# The lighting page: the direction buttons and the colour-cycle swatches. Dark surfaces with
# the accent #00B4FF, as the rest of the theme.

# Direction buttons, 8 frames of 40 x 40: normal, hover, pressed, disabled, then the same four
# checked. The arrow points where the light runs; `points` are its three corners in one frame.
function(lighting_direction_image name points)
  set(frame_fills "#1E2026" "#23262D" "#0A6E9C" "#24262B" "#0A6E9C" "#1480B0" "#086088" "#3A3D44")
  set(frame_strokes "#6A6F7A" "#00B4FF" "#00B4FF" "#3A3D44" "#00B4FF" "#4CCBFF" "#0A6E9C" "#3A3D44")
  set(arrow_fills "#C8D0DA" "#FFFFFF" "#FFFFFF" "#555A66" "#FFFFFF" "#FFFFFF" "#E8ECF2" "#808080")
  set(args -size 320x40 xc:none -strokewidth 1.5)
  foreach(frame RANGE 7)
    math(EXPR left "${frame} * 40")
    math(EXPR right "${left} + 38")
    list(GET frame_fills ${frame} fill)
    list(GET frame_strokes ${frame} stroke)
    list(GET arrow_fills ${frame} arrow)
    set(corners "")
    foreach(point ${points})
      string(REPLACE ":" ";" xy ${point})
      list(GET xy 0 x)
      list(GET xy 1 y)
      math(EXPR x "${x} + ${left}")
      string(APPEND corners " ${x},${y}")
    endforeach()
    list(APPEND args -stroke ${stroke} -fill ${fill} -draw "roundrectangle ${left}.5,1.5 ${right}.5,38.5 6,6"
      -stroke none -fill ${arrow} -draw "polygon${corners}")
  endforeach()
  clavira_skin_image(${name} ${args})
endfunction()

lighting_direction_image(btn_direction_left.png "11:20;27:10;27:30")
lighting_direction_image(btn_direction_right.png "29:20;13:10;13:30")
lighting_direction_image(btn_direction_top.png "20:11;10:27;30:27")
lighting_direction_image(btn_direction_bottom.png "20:29;10:13;30:13")

# Colour-cycle swatches, 4 frames of 30 x 30 (normal, hover, pressed, disabled): a hue sweep, a
# sweep from red to blue and one from green to magenta, each inside a rounded frame.
function(lighting_cycle_image name gradient)
  clavira_skin_image(${name}
    -size 26x26 gradient:${gradient} -rotate 90
    -bordercolor "#6A6F7A" -border 2
    "(" +clone -bordercolor "#00B4FF" -border 0 -fill none -stroke "#00B4FF" -strokewidth 2
      -draw "rectangle 0,0 29,29" ")"
    "(" -clone 0 -fill none -stroke "#FFFFFF" -strokewidth 2 -draw "rectangle 0,0 29,29" ")"
    "(" -clone 0 -modulate 60,30 ")"
    +append +repage)
endfunction()

lighting_cycle_image(btn_colorful.png "#FF0000-#0000FF")
lighting_cycle_image(btn_colorful1.png "#FF0000-#FFFF00")
lighting_cycle_image(btn_colorful2.png "#00FF00-#FF00FF")
