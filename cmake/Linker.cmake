# The linker and the static libraries' archives.
#
# Programs are linked with lld (Debian's lld) where it is installed. The largest test program of
# the main window, measured here from the same objects: GNU ld 41.7 s, gold 20.8 s, lld 3.1 s,
# mold 2.0 s with compressed debug information; with line tables only, lld links it in 1.4 s
# with 0.9 GB of memory. lld and mold were within a second of each other; lld is the one of the
# two that Debian keeps beside its compilers. Without it the system's linker is used, and the
# configure step says so.
#
# The libraries are thin archives: an archive names its objects in place instead of copying
# them, which saves a copy of every library object on disk and its writing.
find_program(KORVAN_LLD_PROGRAM ld.lld)
if(KORVAN_LLD_PROGRAM)
  set(KORVAN_LINKER lld)
  add_link_options(-fuse-ld=lld)
else()
  set(KORVAN_LINKER system)
  message(STATUS "ld.lld was not found (Debian's lld, which tools/install-deps.sh installs): "
    "programs are linked with the system's linker, which takes ten times as long")
endif()

foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
