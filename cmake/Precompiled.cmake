# Precompiled Qt (and GoogleTest) headers: most of a build's time goes into parsing them again.
option(DORV_PRECOMPILED_HEADERS "Precompile the Qt headers" ON)

set(DORV_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QTime> <functional> <memory> <optional> <vector>)
set(DORV_PCH_WIDGETS ${DORV_PCH_CORE}
  <QAbstractItemView> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog>
  <QGridLayout> <QHeaderView> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTabWidget>
  <QTableView> <QTimer> <QWidget>)

function(dorv_precompile target kind)
  if(NOT DORV_PRECOMPILED_HEADERS)
    return()
  endif()
  if(kind STREQUAL "core")
    target_precompile_headers(${target} PRIVATE ${DORV_PCH_CORE} ${ARGN})
  else()
    target_precompile_headers(${target} PRIVATE ${DORV_PCH_WIDGETS} ${ARGN})
  endif()
endfunction()
