# The keyboard view's picture of the M614-RGB, drawn from its layout file's key rectangles so
# that every keycap lies exactly where the view looks for a click: the plate at the layout's
# size, one rounded keycap per <key rect="x#y#width#height">, each with its legend.

set(clavira_m614_layout ${PROJECT_SOURCE_DIR}/data/layouts/M614-RGB.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${clavira_m614_layout})
file(READ ${clavira_m614_layout} clavira_m614_xml)
string(REGEX MATCH "<Keyboard [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\"" _ "${clavira_m614_xml}")
set(clavira_m614_width ${CMAKE_MATCH_1})
set(clavira_m614_height ${CMAKE_MATCH_2})
math(EXPR clavira_m614_right "${clavira_m614_width} - 1")
math(EXPR clavira_m614_bottom "${clavira_m614_height} - 1")
# A semicolon would split CMake's lists, and a bracket hold them together up to its partner:
# the texts carry stand-ins until the command is made.
macro(clavira_list_safe text)
  string(REPLACE ";" "@SEMICOLON@" ${text} "${${text}}")
  string(REPLACE "[" "@LBRACKET@" ${text} "${${text}}")
  string(REPLACE "]" "@RBRACKET@" ${text} "${${text}}")
endmacro()
clavira_list_safe(clavira_m614_xml)
string(REGEX MATCHALL "<key code=\"0x[0-9A-Fa-f]+\" name=\"[^\"]*\"[^>]* rect=\"[0-9#]+\""
  clavira_m614_keys "${clavira_m614_xml}")
string(REGEX MATCHALL "rect=\"[0-9]+#[0-9]+#[0-9]+#[0-9]+\"" clavira_m614_rects "${clavira_m614_xml}")

# The legends are the names the key function picker gives the keys' usages, so that the key a
# user clicks reads as the entry they pick; a key the picker does not offer (Fn) shows its
# layout name. The picker's table is C++: its entries read {L"name", usage, ...}, and its
# escapes (\\ for a backslash) are ImageMagick's too.
set(clavira_picker_table ${PROJECT_SOURCE_DIR}/toolkit/controls/KeyFuncLayout.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${clavira_picker_table})
file(READ ${clavira_picker_table} clavira_picker_source)
clavira_list_safe(clavira_picker_source)
string(REGEX MATCHALL "\\{L\"[^\"]*\", [0-9]+," clavira_picker_entries "${clavira_picker_source}")
foreach(entry ${clavira_picker_entries})
  string(REGEX MATCH "L\"([^\"]*)\", ([0-9]+)," _ "${entry}")
  if(NOT DEFINED clavira_legend_${CMAKE_MATCH_2})
    set(clavira_legend_${CMAKE_MATCH_2} "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Light text on the dark keycap, centred, as large as the cap allows up to 15 points (about 11
# pixels where the lighting page shows the picture at three quarters of its size). A name too
# long for one line at 12 points breaks at its space or before its second capital (NumLock).
set(clavira_m614_legends)
# The size at which the text fits the cap's width, at most `limit`: an average glyph of Open
# Sans Semibold is at most 0.6 em wide, and 8 pixels stay free at the sides.
function(clavira_legend_points text width limit out)
  string(REGEX REPLACE "@SEMICOLON@|@LBRACKET@|@RBRACKET@|\\\\\\\\" "x" text "${text}")
  string(LENGTH "${text}" length)
  math(EXPR points "(${width} - 8) * 10 / (6 * ${length})")
  if(points GREATER limit)
    set(points ${limit})
  endif()
  set(${out} ${points} PARENT_SCOPE)
endfunction()
set(clavira_legend_font /usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf)
foreach(key ${clavira_m614_keys})
  string(REGEX MATCH "code=\"(0x[0-9A-Fa-f]+)\" name=\"([^\"]*)\".* rect=\"([0-9]+)#([0-9]+)#([0-9]+)#([0-9]+)\""
    _ "${key}")
  set(legend "${CMAKE_MATCH_2}")
  math(EXPR usage "${CMAKE_MATCH_1}")
  math(EXPR left "${CMAKE_MATCH_3} + 2")
  math(EXPR top "${CMAKE_MATCH_4} + 2")
  math(EXPR width "${CMAKE_MATCH_5} - 4")
  math(EXPR height "${CMAKE_MATCH_6} - 4")
  if(DEFINED clavira_legend_${usage})
    set(legend "${clavira_legend_${usage}}")
  endif()
  clavira_legend_points("${legend}" ${width} 15 points)
  if(points LESS 12)
    string(REGEX REPLACE "^([^ ]+) (.+)$" "\\1\\\\n\\2" broken "${legend}")
    if(broken STREQUAL legend)
      string(REGEX REPLACE "^([A-Z][a-z]+)([A-Z].*)$" "\\1\\\\n\\2" broken "${legend}")
    endif()
    if(NOT broken STREQUAL legend)
      set(legend "${broken}")
      string(REPLACE "\\n" ";" lines "${legend}")
      set(points 11)
      foreach(line ${lines})
        clavira_legend_points("${line}" ${width} ${points} points)
      endforeach()
    endif()
  endif()
  # Each bracket gets its partner in an empty generator expression; a backslash at the end of
  # a list element would escape the semicolon after it, so a space pads it on both sides.
  string(REPLACE "@SEMICOLON@" "$<SEMICOLON>" legend "${legend}")
  string(REPLACE "@LBRACKET@" "$<0:]>[" legend "${legend}")
  string(REPLACE "@RBRACKET@" "]$<0:[>" legend "${legend}")
  if(legend MATCHES "\\\\$")
    set(legend " ${legend} ")
  endif()
  list(APPEND clavira_m614_legends
    "(" -size ${width}x${height} -background none -fill "#E4E7EC" -stroke none
    -font ${clavira_legend_font} -pointsize ${points} -gravity center "label:${legend}" ")"
    -gravity NorthWest -geometry +${left}+${top} -composite)
endforeach()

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
  ${clavira_m614_keycaps}
  ${clavira_m614_legends})
