# The small dialogs: the message box's panel, the close-behaviour dialog's radio buttons (and
# the matching check box) and the wait dialog's spinner.

# Message box background: a dark rounded panel, 96 x 96, drawn as a nine-patch with 30-pixel
# corners, so the rounding stays inside the corners at any size.
clavira_skin_image(bk_prompt.png
  -size 96x96 xc:none
  -fill "#1E2127F5" -stroke "#3A3F48" -strokewidth 1 -draw "roundrectangle 0,0 95,95 12,12")

# Radio button, 8 x (20 x 20): normal, hover, pressed, disabled rings, then the same four with
# the dot of the chosen option.
clavira_skin_image(btn_radiobox.png
  -size 160x20 xc:none -strokewidth 1.5
  -stroke "#6A6F7A" -fill "#1E2026" -draw "circle 9.5,9.5 9.5,1.5"
  -stroke "#00B4FF" -fill "#23262D" -draw "circle 29.5,9.5 29.5,1.5"
  -stroke "#00B4FF" -fill "#0A6E9C" -draw "circle 49.5,9.5 49.5,1.5"
  -stroke "#3A3D44" -fill "#24262B" -draw "circle 69.5,9.5 69.5,1.5"
  -stroke "#00B4FF" -fill "#1E2026" -draw "circle 89.5,9.5 89.5,1.5"
  -stroke "#4CCBFF" -fill "#23262D" -draw "circle 109.5,9.5 109.5,1.5"
  -stroke "#0A6E9C" -fill "#0A6E9C" -draw "circle 129.5,9.5 129.5,1.5"
  -stroke "#3A3D44" -fill "#24262B" -draw "circle 149.5,9.5 149.5,1.5"
  -stroke none -fill "#00B4FF" -draw "circle 89.5,9.5 89.5,5"
  -fill "#4CCBFF" -draw "circle 109.5,9.5 109.5,5"
  -fill "#FFFFFF" -draw "circle 129.5,9.5 129.5,5"
  -fill "#808080" -draw "circle 149.5,9.5 149.5,5")

# Check box, 8 x (20 x 20): empty boxes, then filled boxes with a tick.
clavira_skin_image(btn_checkbox.png
  -size 160x20 xc:none -strokewidth 1.5
  -stroke "#6A6F7A" -fill "#1E2026" -draw "roundrectangle 1,1 18,18 3,3"
  -stroke "#00B4FF" -fill "#23262D" -draw "roundrectangle 21,1 38,18 3,3"
  -stroke "#00B4FF" -fill "#0A6E9C" -draw "roundrectangle 41,1 58,18 3,3"
  -stroke "#3A3D44" -fill "#24262B" -draw "roundrectangle 61,1 78,18 3,3"
  -stroke "#00B4FF" -fill "#00B4FF" -draw "roundrectangle 81,1 98,18 3,3"
  -stroke "#4CCBFF" -fill "#4CCBFF" -draw "roundrectangle 101,1 118,18 3,3"
  -stroke "#0A6E9C" -fill "#0A6E9C" -draw "roundrectangle 121,1 138,18 3,3"
  -stroke "#3A3D44" -fill "#3A3D44" -draw "roundrectangle 141,1 158,18 3,3"
  -stroke "#FFFFFF" -strokewidth 2 -fill none
  -draw "polyline 85,10 89,14 95,6" -draw "polyline 105,10 109,14 115,6"
  -draw "polyline 125,10 129,14 135,6"
  -stroke "#808080" -draw "polyline 145,10 149,14 155,6")

# Wait dialog spinner, 100 x 100 on the dialog's #333333 so its edges blend in: a quarter arc
# that goes round in four frames.
clavira_skin_image(loading.gif
  -delay 12 -dispose background
  ( -size 100x100 "xc:#333333" -fill none -stroke "#00B4FF" -strokewidth 6 -draw "arc 20,20 80,80 0,90" )
  ( -size 100x100 "xc:#333333" -fill none -stroke "#00B4FF" -strokewidth 6 -draw "arc 20,20 80,80 90,180" )
  ( -size 100x100 "xc:#333333" -fill none -stroke "#00B4FF" -strokewidth 6 -draw "arc 20,20 80,80 180,270" )
  ( -size 100x100 "xc:#333333" -fill none -stroke "#00B4FF" -strokewidth 6 -draw "arc 20,20 80,80 270,360" )
  -loop 0)
