# Build speed: a compiler cache that a clone in another folder still hits, and
# precompiled Qt headers shared by every target.

# ccache keys on paths relative to the source tree and ignores the build
# folder's name, so CI's fresh clone reuses what a developer built.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT VELMORA_NO_CCACHE)
  set(velmora_launcher ${CMAKE_COMMAND} -E env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${velmora_launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${velmora_launcher})
endif()

# Every test program links the libraries with their debug information, and
# no cache spares a link: lld does each in about a third of the default
# linker's time. -DVELMORA_DEFAULT_LINKER=ON keeps the default one.
include(CheckLinkerFlag)
if(NOT MSVC AND NOT VELMORA_DEFAULT_LINKER)
  check_linker_flag(CXX -fuse-ld=lld VELMORA_HAVE_LLD)
  if(VELMORA_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Line tables, not full debug information, in RelWithDebInfo: backtraces and
# profiles keep their functions and lines, and code generation takes about a
# third less time. -DVELMORA_FULL_DEBUG_INFO=ON keeps -g for a debugger.
if(NOT VELMORA_FULL_DEBUG_INFO AND NOT MSVC)
  add_compile_options("$<$<CONFIG:RelWithDebInfo>:-g1>")
endif()

# One precompiled header for the program's libraries, executables and
# benchmarks. A reused header is only valid with the same Qt macros, so every
# one of them links the same Qt modules through velmora_qt.
set(VELMORA_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
  <QtCore/QMap> <QtCore/QVariant> <QtCore/QDate> <QtCore/QDateTime>
  <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QObject>
  <QtCore/QRegularExpression> <QtCore/QTimer> <QtCore/QPointer>
  <QtSql/QSqlDatabase> <QtSql/QSqlQuery> <QtSql/QSqlError> <QtSql/QSqlRecord>
  <QtSql/QSqlQueryModel>
  <QtGui/QPainter> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QStandardItemModel>
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QLabel>
  <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QBoxLayout>
  <QtWidgets/QGridLayout> <QtWidgets/QTableView> <QtWidgets/QHeaderView>
  <QtWidgets/QComboBox> <QtWidgets/QGroupBox> <QtWidgets/QRadioButton>
  <QtWidgets/QButtonGroup> <QtWidgets/QMdiArea> <QtWidgets/QMdiSubWindow>
  <QtWidgets/QStackedWidget> <QtWidgets/QToolButton>
  <vector> <memory> <optional> <functional> <algorithm>)

add_library(velmora_qt INTERFACE)
target_link_libraries(velmora_qt INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::SerialPort)

set(velmora_pch_source ${CMAKE_BINARY_DIR}/velmora_pch.cpp)
file(CONFIGURE OUTPUT ${velmora_pch_source} CONTENT "// holds the precompiled header\n")
add_library(velmora_pch STATIC ${velmora_pch_source})
target_link_libraries(velmora_pch PRIVATE velmora_qt)
if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
  target_precompile_headers(velmora_pch PRIVATE ${VELMORA_PCH_HEADERS})
endif()

function(velmora_collect_targets dir out)
  get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    velmora_collect_targets(${sub} more)
    list(APPEND here ${more})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# Called once every target exists. A test is one large file of QtTest tables
# whose time goes into code generation and debug info, not headers: tests take
# no precompiled header (loading one cost more than it saved) and build with
# line tables and light optimisation, which halves their compile and link time.
# The code under test keeps the program's flags.
function(velmora_tune_targets)
  foreach(dir ${ARGN})
    velmora_collect_targets(${CMAKE_SOURCE_DIR}/${dir} targets)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
        continue()
      endif()
      if(dir STREQUAL "tests")
        target_compile_options(${t} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-O1;-g1>")
      else()
        target_link_libraries(${t} PRIVATE velmora_qt)
        if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
          target_precompile_headers(${t} REUSE_FROM velmora_pch)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
