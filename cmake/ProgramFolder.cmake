# Lays out the program folder under the build tree: the executable, the
# program database, the plan template, the library and the help pages, all
# built from text. A second, identical copy serves the tests and benchmarks:
# the program writes its settings and its library where it runs, so a run of
# the program must never change what the tests start from.
set(TARVO4_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set(TARVO4_FIXTURE_PROGRAM_DIR ${CMAKE_BINARY_DIR}/fixture-program)
set_target_properties(tarvo4 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVO4_PROGRAM_DIR})

function(tarvo4_database output)
  set(inputs)
  foreach(sql IN LISTS ARGN)
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/data/${sql})
  endforeach()
  foreach(dir IN ITEMS ${TARVO4_PROGRAM_DIR} ${TARVO4_FIXTURE_PROGRAM_DIR})
    add_custom_command(
      OUTPUT ${dir}/${output}
      COMMAND mkdb ${dir}/${output} ${inputs}
      DEPENDS mkdb ${inputs}
      COMMENT "Building ${dir}/${output}")
    set_property(GLOBAL APPEND PROPERTY TARVO4_DATABASES ${dir}/${output})
  endforeach()
endfunction()

tarvo4_database(Template.mjd template.sql)
tarvo4_database(Tarvo4.mjd tarvo4.sql)
tarvo4_database(Biblio/Basis.mjb library.sql library_seed.sql)
tarvo4_database(rapport.zqt rapport.sql rapport_seed.sql)
# The report file a new user starts with also holds a definition for long
# plans; the template that makes a new report file holds only the first.
tarvo4_database(rapport/rapport.zqr rapport.sql rapport_seed.sql rapport_30jaar.sql)
# The initial plan that "Nieuw" starts from, and an example plan for new users.
tarvo4_database(Init/Standaard.mji template.sql init_seed.sql)
tarvo4_database(Voorbeelden/Voorbeeld.mjp template.sql voorbeeld_seed.sql)

# The help pages, shown by the program's help window from "help" in the
# program folder.
file(GLOB help_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*)
set(help_commands)
foreach(dir IN ITEMS ${TARVO4_PROGRAM_DIR} ${TARVO4_FIXTURE_PROGRAM_DIR})
  list(APPEND help_commands
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${dir}/help
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/help ${dir}/help)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/help.stamp
  ${help_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/help.stamp
  DEPENDS ${help_pages}
  COMMENT "Copying the help pages")

# The style sheet an XML export copies beside its document.
set(xsl_template ${CMAKE_SOURCE_DIR}/data/xml/template.xsl)
set(xsl_copies)
foreach(dir IN ITEMS ${TARVO4_PROGRAM_DIR} ${TARVO4_FIXTURE_PROGRAM_DIR})
  add_custom_command(
    OUTPUT ${dir}/xml/template.xsl
    COMMAND ${CMAKE_COMMAND} -E copy ${xsl_template} ${dir}/xml/template.xsl
    DEPENDS ${xsl_template}
    COMMENT "Copying ${dir}/xml/template.xsl")
  list(APPEND xsl_copies ${dir}/xml/template.xsl)
endforeach()

get_property(databases GLOBAL PROPERTY TARVO4_DATABASES)
add_custom_target(program_folder ALL DEPENDS ${databases} ${CMAKE_BINARY_DIR}/help.stamp
                  ${xsl_copies})
add_dependencies(tarvo4 program_folder)

# An installed program folder, laid out like the one above and never touched by
# a later build: `cmake --install build --prefix /opt/tarvo4`. Its files come
# from the pristine copy. The program database is a component of its own, so
# that workstations that keep it on a server install only "programma":
# `cmake --install build --prefix /opt/tarvo4 --component programma`.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/tarvo4 CACHE PATH "Where the program folder is installed" FORCE)
endif()
#
# The files the program writes in a folder it may write (the program database,
# the library and the report definitions) and those users change themselves
# (the plan template and the initial plan) are laid out only where they are
# missing: a new version installed over the folder keeps what users wrote.
# The example plan is shipped anew each time.
install(TARGETS tarvo4 RUNTIME DESTINATION . COMPONENT programma)
set(TARVO4_KEPT_FILES Tarvo4.mjd Biblio/Basis.mjb rapport.zqt rapport/rapport.zqr Template.mjd Init/Standaard.mji)
foreach(database IN LISTS databases)
  cmake_path(IS_PREFIX TARVO4_FIXTURE_PROGRAM_DIR ${database} NORMALIZE pristine)
  if(NOT pristine)
    continue()
  endif()
  cmake_path(RELATIVE_PATH database BASE_DIRECTORY ${TARVO4_FIXTURE_PROGRAM_DIR} OUTPUT_VARIABLE relative)
  cmake_path(GET relative PARENT_PATH folder)
  if(relative STREQUAL "Tarvo4.mjd")
    set(component programmadatabase)
  else()
    set(component programma)
  endif()
  if(relative IN_LIST TARVO4_KEPT_FILES)
    set(destination "\${CMAKE_INSTALL_PREFIX}")
    if(folder)
      string(APPEND destination "/${folder}")
    endif()
    install(CODE "
      if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${relative}\")
        message(STATUS \"Kept: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${relative} (already there)\")
      else()
        file(INSTALL DESTINATION \"${destination}\" TYPE FILE FILES \"${database}\")
      endif()" COMPONENT ${component})
  else()
    install(FILES ${database} DESTINATION ./${folder} COMPONENT ${component})
  endif()
endforeach()
# A workstation that keeps the program database on a server installs only
# "programma"; a program database left in the folder would be used instead
# of the server without a word, so the install says so.
install(CODE "
  if(CMAKE_INSTALL_COMPONENT STREQUAL \"programma\" AND EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/Tarvo4.mjd\")
    message(WARNING \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/Tarvo4.mjd is still there: Tarvo4 uses it instead of \"
                    \"the data source. To use the server, remove it (as root) and the copy each user's first \"
                    \"start made (as that user): see README.md, Program database on a PostgreSQL server.\")
  endif()" COMPONENT programma)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/help/ DESTINATION help COMPONENT programma)
install(FILES ${xsl_template} DESTINATION xml COMPONENT programma)
