# Run by CPack once the Windows files are staged, before the installer is
# packed: checks they are the installer's list, gives them the same modes
# whatever the builder's umask, and signs the program (when a certificate is
# given).
set(racine ${CPACK_TEMPORARY_DIRECTORY})
foreach(fichier ${CPACK_IMPEDANCES_FICHIERS})
    if(NOT EXISTS ${racine}/${fichier})
        message(FATAL_ERROR "not staged: ${fichier}")
    endif()
    file(CHMOD ${racine}/${fichier} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(GLOB_RECURSE stages RELATIVE ${racine} ${racine}/*)
list(SORT stages)
set(attendus ${CPACK_IMPEDANCES_FICHIERS})
list(SORT attendus)
if(NOT stages STREQUAL attendus)
    message(FATAL_ERROR "the staged files are not the installer's list:\n${stages}\n${attendus}")
endif()

execute_process(COMMAND ${CPACK_IMPEDANCES_SIGNER} ${racine}/impedances-ligne.exe COMMAND_ERROR_IS_FATAL ANY)
