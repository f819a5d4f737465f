# Compiler settings shared by every target of the project (third-party code is built elsewhere).

if(CLAVIRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # One self-contained module each: no libstdc++/libgcc/winpthread DLLs beside the program.
  add_link_options(-static)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
endif()

function(clavira_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CLAVIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # mingw-w64's GCC 12 sees a copy past the end of L"" when a std::wstring is made from it,
    # inlined from its own headers. Whether it says so depends on inlining, even on the length of
    # the source folder's path, so it may warn but not fail a build.
    if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=array-bounds)
    endif()
  endif()
endfunction()

# clavira_ship_without_debug_info(target): the shipped module keeps no debug sections; they go
# to build/.../debug/<module>.debug, which the module names (debug link) for debuggers. Under
# Wine a module's debug sections, which are not page-aligned, are read into private memory at
# load: tens of megabytes for the program and the toolkit.
function(clavira_ship_without_debug_info target)
  set(debug_dir ${CMAKE_BINARY_DIR}/debug)
  set(debug_file ${debug_dir}/$<TARGET_FILE_NAME:${target}>.debug)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${debug_dir}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${debug_file}
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=${debug_file}
      $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

# Parsing the standard headers, and on Windows <windows.h> and GDI+, takes most of a file's
# compile time; each library parses them once. Portable code gets no Windows headers, whose
# macros would reach it.
set(clavira_standard_headers <algorithm> <functional> <memory> <mutex> <string> <vector>)
set(clavira_windows_headers <windows.h> <objidl.h> <gdiplus.h> <oleacc.h>)

# clavira_precompile(target [WINDOWS] [HEADERS ...])
function(clavira_precompile target)
  cmake_parse_arguments(arg "WINDOWS" "" "HEADERS" ${ARGN})
  set(headers ${clavira_standard_headers} ${arg_HEADERS})
  if(arg_WINDOWS AND WIN32)
    list(PREPEND headers ${clavira_windows_headers})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
