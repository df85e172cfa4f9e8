# The release: its version is project()'s, and debian/changelog's newest entry
# must name the same one; its date is that entry's (or SOURCE_DATE_EPOCH,
# which dpkg-buildpackage sets from it), so every build of a commit writes
# the same dates into the manual page and the software-centre data.
set(CHANGELOG ${CMAKE_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CHANGELOG})
file(STRINGS ${CHANGELOG} changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tamberlo \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is not version ${PROJECT_VERSION}: "
                      "add one (dch -v ${PROJECT_VERSION}) when project()'s version changes")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP TAMBERLO_RELEASE_DATE "%Y-%m-%d" UTC)
else()
  file(STRINGS ${CHANGELOG} trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- [^>]*>  " "" trailer_date "${trailer}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} -c "import sys, datetime, email.utils as e
print(e.parsedate_to_datetime(sys.argv[1]).astimezone(datetime.timezone.utc).strftime('%Y-%m-%d'))"
            "${trailer_date}"
    OUTPUT_VARIABLE TAMBERLO_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

# The version the program prints.
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.h.in ${GEN}/version.h @ONLY)
