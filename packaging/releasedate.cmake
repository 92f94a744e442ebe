# The release's date and moment, and the build's time stamps made from them instead of the clock.
# PILKAR_RELEASE_DATE (YYYY-MM-DD) is the date of the changelog's newest entry, or the day of
# SOURCE_DATE_EPOCH when that is set (as a reproducible build sets it), never the day of the
# build; the time stamps that go into the program and the package are that same moment.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} trailer REGEX "^ -- .+>  .+" LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .+>  " "" changelog_date "${trailer}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PILKAR_RELEASE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND date -u -d "${changelog_date}" +%s
                    OUTPUT_VARIABLE PILKAR_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND date -u -d "@${PILKAR_RELEASE_EPOCH}" +%Y-%m-%d
                OUTPUT_VARIABLE PILKAR_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# rcc writes each built-in file's modification time into the program, and a checkout has the
# time of the day it was made.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env QT_RCC_SOURCE_DATE_OVERRIDE=${PILKAR_RELEASE_EPOCH}")
# cpack gives the package's files the times of the build unless SOURCE_DATE_EPOCH is set; it
# reads this file when it builds the package.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/cpack-time.cmake CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @PILKAR_RELEASE_EPOCH@)
endif()
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-time.cmake)
