# Run by CPack once the Windows files are staged, before the installer is
# packed: signs the program (when a certificate is given) and writes the zip
# of the same files, in a fixed order, dated by the last commit
# (SOURCE_DATE_EPOCH), with the same modes whatever the builder's umask.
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

# zip -X keeps the DOS time alone (no atime or ctime), read in UTC.
set(epoch $ENV{SOURCE_DATE_EPOCH})
if(NOT epoch)
    string(TIMESTAMP epoch "%s")
endif()
execute_process(COMMAND touch -d @${epoch} -- ${CPACK_IMPEDANCES_FICHIERS} WORKING_DIRECTORY ${racine}
                COMMAND_ERROR_IS_FATAL ANY)
set(zip ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
file(REMOVE ${zip})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -D -q ${zip} -- ${CPACK_IMPEDANCES_FICHIERS}
                WORKING_DIRECTORY ${racine} COMMAND_ERROR_IS_FATAL ANY)
