# The installed game, laid out as Linux desktops expect it under any prefix:
#   bin/splashdown                                  the executable
#   share/splashdown/                               the content (found from bin/ at run time)
#   share/applications/<id>.desktop                 the menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png       the icon, rendered by the build from the game's racer
#   share/metainfo/<id>.metainfo.xml                what software centres show
#   share/man/man6/splashdown.6.gz                  the manual, made from --help
# and CPack packs the same tree as a Debian package (scripts/package).

set(SPLASHDOWN_APP_ID "io.github.splashdown.Splashdown" CACHE STRING
  "The application's id: names the desktop entry, the icon and the AppStream file")
set(SPLASHDOWN_SCREENSHOT_URL "https://splashdown.github.io/screenshots" CACHE STRING
  "Where the AppStream screenshots are published (the screenshots target takes them)")
set(SPLASHDOWN_MAINTAINER "The Splashdown developers" CACHE STRING "The Debian package's maintainer")

set(SPLASHDOWN_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(SPLASHDOWN_ICON_SIZES 48 128 256 512)

# The content folder is looked up as ../share/splashdown from the executable's folder, so
# these two destinations stay fixed whatever GNUInstallDirs would say.
install(TARGETS splashdown RUNTIME DESTINATION bin)
install(DIRECTORY ${SPLASHDOWN_CONTENT_OUT}/ DESTINATION share/splashdown)

configure_file(${CMAKE_SOURCE_DIR}/packaging/splashdown.desktop.in
  ${SPLASHDOWN_PACKAGING_OUT}/${SPLASHDOWN_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/splashdown.metainfo.xml.in
  ${SPLASHDOWN_PACKAGING_OUT}/${SPLASHDOWN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SPLASHDOWN_PACKAGING_OUT}/${SPLASHDOWN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${SPLASHDOWN_PACKAGING_OUT}/${SPLASHDOWN_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon: the icon painter renders the racer off-screen (no display needed) at every size.
set(icon_dir ${SPLASHDOWN_PACKAGING_OUT}/icons)
set(icons)
foreach(size ${SPLASHDOWN_ICON_SIZES})
  list(APPEND icons ${icon_dir}/${size}.png)
  install(FILES ${icon_dir}/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
    RENAME ${SPLASHDOWN_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icons}
  COMMAND icon_painter --output ${icon_dir} ${SPLASHDOWN_ICON_SIZES}
  DEPENDS icon_painter ${CMAKE_SOURCE_DIR}/content/skins.json ${CMAKE_SOURCE_DIR}/content/world.json
  COMMENT "Rendering the application icon"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icons})

# The manual page, section 6 (games), from the executable's own --help and --version.
find_program(HELP2MAN help2man REQUIRED)
set(man_page ${SPLASHDOWN_PACKAGING_OUT}/splashdown.6)
add_custom_command(
  OUTPUT ${man_page}.gz
  COMMAND ${HELP2MAN} --no-info --section 6 --name "race down the water slide"
    --include ${CMAKE_SOURCE_DIR}/packaging/splashdown.h2m --output ${man_page} $<TARGET_FILE:splashdown>
  COMMAND gzip --best --no-name --force ${man_page}
  DEPENDS splashdown ${CMAKE_SOURCE_DIR}/packaging/splashdown.h2m
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(man_page ALL DEPENDS ${man_page}.gz)
install(FILES ${man_page}.gz DESTINATION share/man/man6)

# The AppStream screenshots, taken by the game with the bot racing, to be published at
# SPLASHDOWN_SCREENSHOT_URL. Not part of every build: a race takes a few seconds to draw.
set(screenshot_dir ${CMAKE_BINARY_DIR}/screenshots)
set(screenshot_data ${screenshot_dir}/progress)
set(take_screenshot ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $<TARGET_FILE:splashdown> --seed 1
  --data-dir ${screenshot_data})
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${screenshot_data}
  COMMAND ${take_screenshot} --screenshot ${screenshot_dir}/race-start.png --at 1
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${screenshot_data}
  COMMAND ${take_screenshot} --screenshot ${screenshot_dir}/race-chase.png --at 14
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${screenshot_data}
  DEPENDS splashdown
  COMMENT "Taking the screenshots"
  VERBATIM)

# The Debian package: /usr as its prefix, the dependencies read from the executable's shared
# libraries by dpkg-shlibdeps, plus what the game opens at run time (the GL library, the font).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME splashdown)
set(CPACK_PACKAGE_VENDOR "The Splashdown developers")
set(CPACK_PACKAGE_CONTACT "${SPLASHDOWN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "water slide racing game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-comfortaa")
set(CPACK_PACKAGE_DESCRIPTION "Ride an inflatable tube down a long, winding water slide against seven
computer racers: steer by dragging, fly off water ramps, take speed boosters,
bump your rivals and splash into the pool first. Points buy upgrades, tasks
pay trophies and trophies buy new riders and tubes.")
include(CPack)
