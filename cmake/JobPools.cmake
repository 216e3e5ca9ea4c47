# How many compiles and links run at once: as many as the memory that is free when the build is
# configured holds at their measured peaks, links beside compiles, and no more compiles than the
# processors this process may run on.
#
# The peaks below are the resident memory of the largest compile and the largest link of the
# tree, in MiB, measured here (g++ 12, lld 14, cold builds of the whole tree or of CI's part of
# it) for each kind of build, with a quarter added for the tree's growth. A step that the kernel
# would otherwise kill for memory waits for a slot instead. Before lld and line tables, a Debug
# link of a main window test program took 3.9 GB.
#
#   kind                                    measured: largest compile; largest link
set(korvan_peak_debug_lines_mb       920)  # 732: the main window tests' precompiled header
set(korvan_peak_debug_lines_link_mb 1090)  # 867: a main window test program
set(korvan_peak_debug_full_mb       1100)  # 874: the main window tests' precompiled header
set(korvan_peak_debug_full_link_mb  1960)  # 1,565: a main window test program
set(korvan_peak_opt_lines_mb         950)  # 755: a main window start-up test, no precompiled headers
set(korvan_peak_opt_lines_link_mb    620)  # 490: a main window test program
set(korvan_peak_opt_full_mb         1300)  # 1,032: a main window start-up test
set(korvan_peak_opt_full_link_mb    1960)  # taken as the Debug link's
set(korvan_peak_asan_mb              890)  # 707: the drawing tests of the chart engine
set(korvan_peak_asan_link_mb        1220)  # 978: the weather overlay's test program
set(korvan_peak_tsan_mb              780)  # 621: the test programs' precompiled header
set(korvan_peak_tsan_link_mb         180)  # 144: a navigation tool's test program

# What memory is free now, in MiB: the kernel's estimate of what can be had without swapping
# (MemAvailable), within the memory limit of this process's control group where it has one.
function(korvan_available_memory_mb out)
  set(available "")
  if(EXISTS /proc/meminfo)
    file(STRINGS /proc/meminfo line REGEX "^MemAvailable:")
    if(line MATCHES "([0-9]+) kB")
      math(EXPR available "${CMAKE_MATCH_1} / 1024")
    endif()
  endif()
  if(available STREQUAL "")
    cmake_host_system_information(RESULT available QUERY AVAILABLE_PHYSICAL_MEMORY)
  endif()
  if(EXISTS /sys/fs/cgroup/memory.max AND EXISTS /sys/fs/cgroup/memory.current)
    file(READ /sys/fs/cgroup/memory.max limit)
    file(READ /sys/fs/cgroup/memory.current used)
    string(STRIP "${limit}" limit)
    string(STRIP "${used}" used)
    if(limit MATCHES "^[0-9]+$" AND used MATCHES "^[0-9]+$")
      math(EXPR in_group "(${limit} - ${used}) / 1048576")
      if(in_group LESS available)
        set(available ${in_group})
      endif()
    endif()
  endif()
  set(${out} ${available} PARENT_SCOPE)
endfunction()

# The processors this process may run on (its affinity, as taskset sets it), not the machine's.
function(korvan_usable_processors out)
  execute_process(COMMAND nproc OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT count MATCHES "^[0-9]+$")
    cmake_host_system_information(RESULT count QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# Sets the variable named <var> to its value held within <low>..<high>.
function(korvan_clamp var low high)
  set(value ${${var}})
  if(value GREATER high)
    set(value ${high})
  endif()
  if(value LESS low)
    set(value ${low})
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()

function(korvan_size_job_pools)
  if(KORVAN_SANITIZE)
    set(kind asan)
  elseif(KORVAN_TSAN)
    set(kind tsan)
  elseif(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(kind debug_${KORVAN_DEBUG_INFO})
  else()
    set(kind opt_${KORVAN_DEBUG_INFO})
  endif()
  set(compile_mb ${korvan_peak_${kind}_mb})
  set(link_mb ${korvan_peak_${kind}_link_mb})
  korvan_available_memory_mb(available_mb)
  korvan_usable_processors(processors)

  # Links take at most a third of the free memory and a quarter of the processors (each link
  # runs threads of its own); compiles take what is left.
  math(EXPR links "${available_mb} / 3 / ${link_mb}")
  math(EXPR link_cap "(${processors} + 3) / 4")
  korvan_clamp(links 1 ${link_cap})
  math(EXPR compiles "(${available_mb} - ${links} * ${link_mb}) / ${compile_mb}")
  korvan_clamp(compiles 1 ${processors})

  set_property(GLOBAL APPEND PROPERTY JOB_POOLS korvan_compile=${compiles} korvan_link=${links})
  set(CMAKE_JOB_POOL_COMPILE korvan_compile PARENT_SCOPE)
  set(CMAKE_JOB_POOL_PRECOMPILE_HEADER korvan_compile PARENT_SCOPE)
  set(CMAKE_JOB_POOL_LINK korvan_link PARENT_SCOPE)
  set(compile_word compiles)
  if(compiles EQUAL 1)
    set(compile_word compile)
  endif()
  set(link_word links)
  if(links EQUAL 1)
    set(link_word link)
  endif()
  message(STATUS "Jobs at once: ${compiles} ${compile_word} and ${links} ${link_word} (${available_mb} MiB free, "
    "${processors} processors; in this kind of build (${kind}) a compile takes up to ${compile_mb} MiB, a link "
    "${link_mb} MiB)")
endfunction()
