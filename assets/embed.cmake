# Compiling files into the program: tolvenar_embed(target function file) generates, at build
# time, a source defining `tv::Picture tv::assets::function()` over the file's bytes, and adds
# it to the target. The declarations are in assets/logo.h.
set(TOLVENAR_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(tolvenar_embed target function file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${function}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DFUNCTION=${function} -P ${TOLVENAR_EMBED_SCRIPT}
    DEPENDS ${file} ${TOLVENAR_EMBED_SCRIPT}
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
