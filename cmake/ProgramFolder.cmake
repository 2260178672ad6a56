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
tarvo4_database(rapport/rapport.zqr rapport.sql rapport_seed.sql)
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
