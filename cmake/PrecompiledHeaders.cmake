# Precompiled headers: most files include the same Qt and standard headers, and parsing them is
# most of a file's compile time. They are compiled once per kind of target (Qt Core or Widgets;
# with or without GoogleTest) into a small host target whose header every target of that kind
# reuses. A target's kind follows from what it links, so new targets need nothing.
# Turn off with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON (for instance to check that every file
# includes what it uses).

set(_jov_pch_core <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTemporaryDir> <QVariant>
    <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <utility> <vector>)
set(_jov_pch_widgets ${_jov_pch_core} <QColor> <QFont> <QImage> <QPainter>
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
    <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget> <QPushButton> <QRadioButton> <QTreeWidget>
    <QVBoxLayout> <QWidget>)

# _jov_pch_kind(<target> <out>): core or widgets, with "test_" in front when the target links
# GoogleTest; empty when it links no Qt at all (the few with Qt Gui alone take the core header).
# Follows what the target links and what its libraries pass on publicly (only those give it
# their headers).
function(_jov_pch_kind target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  set(qt "")
  set(test "")
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Widgets|PrintSupport)$")
      set(qt widgets)
    elseif(item MATCHES "^Qt6::" AND qt STREQUAL "")
      set(qt core)
    elseif(item MATCHES "^GTest::")
      set(test test_)
    endif()
    if(TARGET ${item})
      get_target_property(imported ${item} IMPORTED)
      if(NOT imported)
        get_target_property(passed ${item} INTERFACE_LINK_LIBRARIES)
        if(passed)
          list(APPEND queue ${passed})
        endif()
      endif()
    endif()
  endwhile()
  if(qt STREQUAL "")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} ${test}${qt} PARENT_SCOPE)
  endif()
endfunction()

function(_jov_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _jov_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The host of one kind: an object library of one empty file, compiled with the header.
function(_jov_pch_host kind)
  set(host jov_pch_${kind})
  if(TARGET ${host})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "")
  endif()
  add_library(${host} OBJECT ${source})
  set_target_properties(${host} PROPERTIES AUTOMOC OFF)
  string(REGEX REPLACE "^test_" "" qt ${kind})
  if(qt STREQUAL "core")
    target_link_libraries(${host} PRIVATE Qt6::Core)
  else()
    target_link_libraries(${host} PRIVATE Qt6::Widgets)
  endif()
  set(headers ${_jov_pch_${qt}})
  if(kind MATCHES "^test_")
    # Compiled as the tests are, or the header would not fit them.
    target_compile_options(${host} PRIVATE ${JOV_TEST_COMPILE_OPTIONS})
    target_link_libraries(${host} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

function(jov_precompile_headers)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  _jov_pch_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    _jov_pch_kind(${target} kind)
    if(kind)
      _jov_pch_host(${kind})
      target_precompile_headers(${target} REUSE_FROM jov_pch_${kind})
    endif()
  endforeach()
endfunction()
