# tessary_resource_bundle(NAME PREFIX FOLDER): compiles every file under FOLDER
# into a GResource bundle under PREFIX and sets NAME_SOURCE to the generated C
# source. The file list is read at configure time; text files are compressed.
function(tessary_resource_bundle name prefix folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
  list(SORT files)
  set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"${prefix}\">\n")
  set(depends "")
  foreach(file IN LISTS files)
    string(REPLACE "&" "&amp;" escaped "${file}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    if(file MATCHES "\\.(png|jpg|jpeg|webp|gif|woff|woff2|mp4|webm)$")
      string(APPEND xml "    <file>${escaped}</file>\n")
    else()
      string(APPEND xml "    <file compressed=\"true\">${escaped}</file>\n")
    endif()
    list(APPEND depends ${folder}/${file})
  endforeach()
  string(APPEND xml "  </gresource>\n</gresources>\n")
  set(xml_file ${CMAKE_CURRENT_BINARY_DIR}/${name}.gresource.xml)
  file(CONFIGURE OUTPUT ${xml_file} CONTENT "${xml}" @ONLY)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.gresource.c)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${GLIB_COMPILE_RESOURCES} --sourcedir=${folder} --generate-source
            --c-name=${name} --target=${source} ${xml_file}
    DEPENDS ${xml_file} ${depends}
    COMMENT "Bundling ${folder}")
  set(${name}_SOURCE ${source} PARENT_SCOPE)
endfunction()
