# The key function picker's images: the button strip its keys are drawn with and one 20 x 20
# pictogram per media or launch function, light grey on transparent.

# Key button, 3 x (40 x 28): normal, hover, pressed or checked; a nine-patch with 8-pixel
# corners for wide keys, stretched whole for narrow ones.
clavira_skin_image(img_keyfunc.png
  -size 120x28 xc:none
  -stroke "#3A3F4A" -fill "#2A2D35" -draw "roundrectangle 0,0 39,27 4,4"
  -stroke "#00B4FF" -fill "#343843" -draw "roundrectangle 40,0 79,27 4,4"
  -stroke "#00B4FF" -fill "#0A6E9C" -draw "roundrectangle 80,0 119,27 4,4")

set(icon_canvas -size 20x20 xc:none -strokewidth 1.6 -stroke "#D8DCE3" -fill none)
set(icon_solid -stroke none -fill "#D8DCE3")

# A monitor on its stand.
clavira_skin_image(icon/icon_pc.png ${icon_canvas}
  -draw "rectangle 2,3 17,13" -draw "line 10,14 10,16" -draw "line 6,17 14,17")
# A calculator: a display above a grid of keys.
clavira_skin_image(icon/icon_cal.png ${icon_canvas}
  -draw "rectangle 4,2 15,18" -draw "line 6,6 13,6" ${icon_solid}
  -draw "rectangle 6,9 8,11" -draw "rectangle 11,9 13,11"
  -draw "rectangle 6,14 8,16" -draw "rectangle 11,14 13,16")
# An envelope.
clavira_skin_image(icon/icon_email.png ${icon_canvas}
  -draw "rectangle 2,5 17,15" -draw "polyline 2,5 10,11 17,5")
# A musical note.
clavira_skin_image(icon/icon_multimedia.png ${icon_canvas}
  -draw "line 13,3 13,14" -draw "line 13,3 17,5" ${icon_solid} -draw "ellipse 10,15 3,2.5 0,360")
# Play and pause.
clavira_skin_image(icon/icon_playpause.png ${icon_canvas} ${icon_solid}
  -draw "polygon 3,4 10,10 3,16" -draw "rectangle 12,4 14,16" -draw "rectangle 16,4 18,16")
# Stop.
clavira_skin_image(icon/icon_stop.png ${icon_canvas} ${icon_solid} -draw "rectangle 5,5 15,15")
# Previous track.
clavira_skin_image(icon/icon_pre.png ${icon_canvas} ${icon_solid}
  -draw "rectangle 3,4 5,16" -draw "polygon 16,4 6,10 16,16")
# Next track.
clavira_skin_image(icon/icon_next.png ${icon_canvas} ${icon_solid}
  -draw "polygon 4,4 14,10 4,16" -draw "rectangle 15,4 17,16")
# A speaker, then with a minus, a plus and a cross.
set(speaker -draw "polygon 2,7 6,7 11,3 11,17 6,13 2,13")
clavira_skin_image(icon/icon_vol_down.png ${icon_canvas} -draw "line 13,10 18,10"
  ${icon_solid} ${speaker})
clavira_skin_image(icon/icon_vol_up.png ${icon_canvas} -draw "line 13,10 18,10"
  -draw "line 15.5,7.5 15.5,12.5" ${icon_solid} ${speaker})
clavira_skin_image(icon/icon_vol_mute.png ${icon_canvas} -draw "line 13,7 18,13"
  -draw "line 18,7 13,13" ${icon_solid} ${speaker})
# A house.
clavira_skin_image(icon/icon_home.png ${icon_canvas}
  -draw "polyline 2,10 10,3 18,10" -draw "polyline 5,8 5,17 15,17 15,8"
  -draw "rectangle 9,12 11,17")
# A circular arrow.
clavira_skin_image(icon/icon_web_refresh.png ${icon_canvas}
  -draw "arc 4,4 16,16 -60,260" ${icon_solid} -draw "polygon 14,2 18,6 13,8")
# A cross in a circle.
clavira_skin_image(icon/icon_web_stop.png ${icon_canvas}
  -draw "circle 10,10 10,2" -draw "line 7,7 13,13" -draw "line 13,7 7,13")
# Arrows back and forward.
clavira_skin_image(icon/icon_web_backward.png ${icon_canvas}
  -draw "line 4,10 17,10" -draw "polyline 9,5 4,10 9,15")
clavira_skin_image(icon/icon_web_foreward.png ${icon_canvas}
  -draw "line 3,10 16,10" -draw "polyline 11,5 16,10 11,15")
# A star.
clavira_skin_image(icon/icon_favorites.png ${icon_canvas} ${icon_solid}
  -draw "polygon 10,2 12.4,7.6 18.5,7.8 13.7,11.6 15.3,17.5 10,14 4.7,17.5 6.3,11.6 1.5,7.8 7.6,7.6")
# A magnifying glass.
clavira_skin_image(icon/icon_web_search.png ${icon_canvas}
  -draw "circle 8,8 8,3" -draw "line 12,12 17,17")
