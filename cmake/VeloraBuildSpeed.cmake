# Keeping the full build fast: precompiled headers for the Qt-heavy targets, and ccache kept
# hitting with them.

# ccache skips or misses compiles that use a precompiled header unless told that the header's
# macros and time stamps are safe to ignore; pass that through the launcher so a plain
# -DCMAKE_CXX_COMPILER_LAUNCHER=ccache keeps working.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(VELORA_PCH_ENGINE
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
    <QStringList> <QUrl> <QVariant> <algorithm> <functional> <memory> <optional> <vector>)
set(VELORA_PCH_UI
    ${VELORA_PCH_ENGINE} <QApplication> <QComboBox> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit>
    <QMdiSubWindow> <QPainter> <QPushButton> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(VELORA_PCH_TEST <gtest/gtest.h>)

function(velora_precompile_engine target)
  target_precompile_headers(${target} PRIVATE ${VELORA_PCH_ENGINE})
endfunction()
function(velora_precompile_ui target)
  target_precompile_headers(${target} PRIVATE ${VELORA_PCH_UI})
endfunction()

# Sources that include GLib/GIO first (GIO names a member `signals`, a Qt keyword) cannot take
# the Qt headers before their own.
file(GLOB_RECURSE VELORA_GLIB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
foreach(source ${VELORA_GLIB_SOURCES})
  file(STRINGS ${source} glib_include REGEX "^#include <(gio|glib)/" LIMIT_COUNT 1)
  if(glib_include)
    set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endforeach()
