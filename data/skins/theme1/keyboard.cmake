# The keyboard view's picture of the M614-RGB, drawn from its layout file's key rectangles so
# that every keycap lies exactly where the view looks for a click: the plate at the layout's
# size, one rounded keycap per <key rect="x#y#width#height">.

set(clavira_m614_layout ${PROJECT_SOURCE_DIR}/data/layouts/M614-RGB.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${clavira_m614_layout})
file(READ ${clavira_m614_layout} clavira_m614_xml)
string(REGEX MATCH "<Keyboard [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\"" _ "${clavira_m614_xml}")
set(clavira_m614_width ${CMAKE_MATCH_1})
set(clavira_m614_height ${CMAKE_MATCH_2})
math(EXPR clavira_m614_right "${clavira_m614_width} - 1")
math(EXPR clavira_m614_bottom "${clavira_m614_height} - 1")
string(REGEX MATCHALL "rect=\"[0-9]+#[0-9]+#[0-9]+#[0-9]+\"" clavira_m614_rects "${clavira_m614_xml}")

# The keycaps sit 2 pixels inside their rectangles, so that the view's 2-pixel outline around a
# key stays visible against the cap.
set(clavira_m614_keycaps)
foreach(rect ${clavira_m614_rects})
  string(REGEX MATCH "([0-9]+)#([0-9]+)#([0-9]+)#([0-9]+)" _ "${rect}")
  math(EXPR left "${CMAKE_MATCH_1} + 2")
  math(EXPR top "${CMAKE_MATCH_2} + 2")
  math(EXPR right "${CMAKE_MATCH_1} + ${CMAKE_MATCH_3} - 3")
  math(EXPR bottom "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4} - 3")
  list(APPEND clavira_m614_keycaps -draw "roundrectangle ${left},${top} ${right},${bottom} 6,6")
endforeach()

clavira_skin_image(keyboard/M614-RGB.png
  -size ${clavira_m614_width}x${clavira_m614_height} xc:none
  -fill "#16181D" -stroke "#3A3F48" -strokewidth 2
  -draw "roundrectangle 1,1 ${clavira_m614_right},${clavira_m614_bottom} 18,18"
  -fill "#2A2D35" -stroke "#454B56" -strokewidth 1
  ${clavira_m614_keycaps})
