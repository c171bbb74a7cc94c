# The game built for the browser (emcmake; scripts/web drives it). The libraries come from
# PELLANDO_WEB_PREFIX, built from Debian's source packages by scripts/web. Included twice by
# the top-level CMakeLists: before the folders, to stand in for the desktop libraries, and
# after them, to swap the desktop-only sources for their web variants and add the page.

if(NOT PELLANDO_WEB_TARGETS_DONE AND NOT TARGET PkgConfig::SDL2)
  if(NOT PELLANDO_WEB_PREFIX OR NOT EXISTS ${PELLANDO_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "PELLANDO_WEB_PREFIX must name the web libraries (scripts/web builds them)")
  endif()
  set(lib ${PELLANDO_WEB_PREFIX}/lib)
  add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
  target_include_directories(PkgConfig::SDL2 INTERFACE ${PELLANDO_WEB_PREFIX}/include/SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2_image.a
                        ${lib}/libSDL2_mixer.a ${lib}/libSDL2.a)
  add_library(PkgConfig::CJSON INTERFACE IMPORTED)
  target_include_directories(PkgConfig::CJSON INTERFACE ${PELLANDO_WEB_PREFIX}/include)
  target_link_libraries(PkgConfig::CJSON INTERFACE ${lib}/libcjson.a)
  # The browser's fetch and localStorage take the place of libcurl and SQLite: their targets
  # stand empty, so that the folders' link lines stay as they are.
  add_library(PkgConfig::CURL INTERFACE IMPORTED)
  add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
  add_library(Threads::Threads INTERFACE IMPORTED)
  # The problem set is served beside the page, built by the desktop tools.
  add_custom_target(problem_set)
  # CMake knows no link groups for this platform; emcc takes the usual flags (its linker needs
  # no rescans, so it drops them).
  foreach(language C CXX)
    set(CMAKE_${language}_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
    set(CMAKE_${language}_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
  endforeach()
  # Exceptions are caught by the game (a bad answer line becomes a message box).
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  return()
endif()
set(PELLANDO_WEB_TARGETS_DONE ON)

# Each desktop-only source and the web file that takes its place (none: the browser needs none).
set(pellando_web_variants
  engine/http.cpp=engine/web/http_fetch.cpp
  engine/http_transfer.cpp=
  engine/store_open.cpp=engine/web/local_store.cpp
  engine/store_sqlite.cpp=
  engine/url_launch_desktop.cpp=engine/web/url_launch.cpp
  engine/sdl/window_loop.cpp=engine/web/browser_loop.cpp
  app/problem_source.cpp=)

function(pellando_web_swap_sources target)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  set(swapped)
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      list(APPEND swapped ${source})
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
    set(replacement ${path})
    foreach(pair ${pellando_web_variants})
      string(REPLACE "=" ";" parts "${pair};")
      list(GET parts 0 desktop)
      list(GET parts 1 web)
      if(relative STREQUAL desktop)
        set(replacement)
        if(web)
          set(replacement ${CMAKE_SOURCE_DIR}/${web})
        endif()
      endif()
    endforeach()
    list(APPEND swapped ${replacement})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${swapped})
endfunction()

foreach(dir ${pellando_folders})
  get_directory_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "LIBRARY$")
      pellando_web_swap_sources(${target})
      # The embedded problem server has no place in a page.
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(links)
          list(REMOVE_ITEM links pellando_server)
          set_property(TARGET ${target} PROPERTY ${property} ${links})
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

# The page's program: pellando.js, pellando.wasm and pellando.data (the assets, mounted at /assets).
if(NOT PELLANDO_WEB_ASSETS)
  message(FATAL_ERROR "PELLANDO_WEB_ASSETS must name the folder of assets to package")
endif()
set_target_properties(pellando PROPERTIES EXCLUDE_FROM_ALL ON)
add_executable(pellando_web ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
set_target_properties(pellando_web PROPERTIES OUTPUT_NAME pellando SUFFIX .js)
target_link_libraries(pellando_web PRIVATE pellando_game)
target_link_options(pellando_web PRIVATE
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
  # SDL 2.26 calls two runtime functions that this emscripten leaves out unless asked for (the
  # names start with "$", so they come from a file rather than through the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString']"
  --preload-file ${PELLANDO_WEB_ASSETS}@/assets)
set_property(TARGET pellando_web APPEND PROPERTY LINK_DEPENDS ${PELLANDO_WEB_ASSETS}/.stamp)
