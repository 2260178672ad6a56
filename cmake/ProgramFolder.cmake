# Lays out the program folder under the build tree: the executable, the
# program database, the plan template and the library, all built from text.
set(TARVO4_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set_target_properties(tarvo4 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TARVO4_PROGRAM_DIR})

function(tarvo4_database output)
  set(inputs)
  foreach(sql IN LISTS ARGN)
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/data/${sql})
  endforeach()
  add_custom_command(
    OUTPUT ${TARVO4_PROGRAM_DIR}/${output}
    COMMAND mkdb ${TARVO4_PROGRAM_DIR}/${output} ${inputs}
    DEPENDS mkdb ${inputs}
    COMMENT "Building ${output}")
  set_property(GLOBAL APPEND PROPERTY TARVO4_DATABASES ${TARVO4_PROGRAM_DIR}/${output})
endfunction()

tarvo4_database(Template.mjd template.sql)
tarvo4_database(Tarvo4.mjd tarvo4.sql)
tarvo4_database(Biblio/Basis.mjb library.sql library_seed.sql)

get_property(databases GLOBAL PROPERTY TARVO4_DATABASES)
add_custom_target(program_folder ALL DEPENDS ${databases})
add_dependencies(tarvo4 program_folder)

# The help pages, shown by the program's help window from "help" in the
# program folder.
file(GLOB help_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/help/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/help.stamp
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${TARVO4_PROGRAM_DIR}/help
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/help ${TARVO4_PROGRAM_DIR}/help
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/help.stamp
  DEPENDS ${help_pages}
  COMMENT "Copying the help pages")
add_custom_target(help_pages DEPENDS ${CMAKE_BINARY_DIR}/help.stamp)
add_dependencies(program_folder help_pages)
