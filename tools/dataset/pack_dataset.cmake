# Packs the loose data set into the game folder the way the game ships: every folder under
# data/ becomes data/<folder>.vorn, and the font files are copied beside them.
#   cmake -DPACKER=<packer> -DSOURCE=<loose root> -DDEST=<game folder> -P pack_dataset.cmake
file(MAKE_DIRECTORY ${DEST}/data)
# Nothing loose stays in the game folder: it must start from its archives alone.
file(GLOB old_entries LIST_DIRECTORIES true ${DEST}/data/*)
foreach(entry ${old_entries})
  if(IS_DIRECTORY ${entry})
    file(REMOVE_RECURSE ${entry})
  endif()
endforeach()
file(GLOB entries LIST_DIRECTORIES true ${SOURCE}/data/*)
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  if(IS_DIRECTORY ${entry})
    # SOURCE_DATE_EPOCH pins the stored file times, so the archives come out byte for byte alike.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${PACKER} --quiet ${entry}
              ${DEST}/data/${name}.vorn
      RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "packing ${entry} failed")
    endif()
  else()
    file(COPY_FILE ${entry} ${DEST}/data/${name} ONLY_IF_DIFFERENT)
  endif()
endforeach()
