# How much debug information the Debug and RelWithDebInfo builds keep.
#
#   lines  (the default) line tables only (-g1): a backtrace from gdb, from a sanitizer's report
#          or from a core dump names the function, the file and the line of every frame.
#   full   everything a debugger shows, local variables and types included (-g), split into a
#          .dwo file beside each object (-gsplit-dwarf) so that a link reads only the skeletons,
#          with a gdb index in each program so that gdb opens it at once.
#
# Measured on this tree (g++ 12, lld 14, a cold Debug build of everything): full debug
# information in the objects cost 3,700 s of compile CPU against 2,430 s for line tables, and a
# build folder of about 20 GB against 10 GB; kept compressed in the objects instead of split
# (-gz), each test program of the main window linked in 45 s with 3.9 GB of memory.
set(KORVAN_DEBUG_INFO lines CACHE STRING "Debug information of Debug and RelWithDebInfo builds: lines or full")
set_property(CACHE KORVAN_DEBUG_INFO PROPERTY STRINGS lines full)

if(NOT KORVAN_DEBUG_INFO MATCHES "^(lines|full)$")
  message(FATAL_ERROR "KORVAN_DEBUG_INFO is \"${KORVAN_DEBUG_INFO}\": it is lines or full")
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The options come after the build type's own flags (-g), so the level given here holds.
  if(KORVAN_DEBUG_INFO STREQUAL "lines")
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  else()
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
    if(KORVAN_LINKER STREQUAL "lld")
      add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:-Wl,--gdb-index>)
    endif()
  endif()
endif()
