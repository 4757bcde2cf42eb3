# How the game's libraries are declared: each lists its sources, the headers it offers to the
# libraries above it, the headers only its own sources read, and what it links. A library's include
# path holds links to exactly the headers it offers, so a header that is not offered cannot be
# included from above: the one-way rule is the compiler's, not a habit.
#
# With PRZ_CHECK_LINKS on, every library is built shared with -Wl,--no-undefined against only what
# it declares: a call into a library it does not link, or a cycle, fails the build.

include_guard(GLOBAL)

if(PRZ_CHECK_LINKS)
  set(PRZ_LIBRARY_KIND SHARED)
else()
  set(PRZ_LIBRARY_KIND STATIC)
endif()

set(PRZ_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# Makes a folder of links to the given headers (paths under src/) and puts it on `target`'s
# include path with `scope`.
function(prz_expose target scope)
  set(root ${PRZ_INCLUDE_ROOTS}/${target}/${scope})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${header})
      message(FATAL_ERROR "${target} offers src/${header}, which does not exist")
    endif()
    get_filename_component(folder ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# prz_library(name [DEFINES_SEAM] SOURCES ... OFFERS ... OWN ... LINKS ... LINKS_PRIVATE ...)
# Sources and headers are paths under src/. A library with no sources is a set of headers. A
# library that DEFINES_SEAM is linked as object files, so that its definitions of the seam reach
# the program whatever the order of the libraries that call it on the link line.
function(prz_library name)
  cmake_parse_arguments(PARSE_ARGV 1 lib "DEFINES_SEAM" "" "SOURCES;OFFERS;OWN;LINKS;LINKS_PRIVATE")
  set(kind ${PRZ_LIBRARY_KIND})
  if(lib_DEFINES_SEAM AND NOT PRZ_CHECK_LINKS)
    set(kind OBJECT)
  endif()
  if(lib_SOURCES)
    list(TRANSFORM lib_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
    add_library(${name} ${kind} ${lib_SOURCES})
    prz_expose(${name} PUBLIC ${lib_OFFERS})
    if(lib_OWN)
      prz_expose(${name} PRIVATE ${lib_OWN})
    endif()
    target_link_libraries(${name} PUBLIC ${lib_LINKS} PRIVATE ${lib_LINKS_PRIVATE})
    if(PRZ_CHECK_LINKS)
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
  else()
    add_library(${name} INTERFACE)
    prz_expose(${name} INTERFACE ${lib_OFFERS})
    target_link_libraries(${name} INTERFACE ${lib_LINKS})
  endif()
endfunction()
