#pragma once
// The source pages of the chart loading window, one for each kind of chart source a folder can
// hold: nothing found, an S-63 exchange set, S-57 data, a chart engine database medium, a
// vendor medium and an S-63 medium with a media listing. The pages only hold their controls,
// named as the window's handlers and fillers know them; the window connects the buttons.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace korvan::chartloading {

class TabChartNoSource : public QWidget {
public:
    explicit TabChartNoSource(QWidget* parent);
    QLabel* LabelNoSource;
    QPushButton* ButtonChartWorldCheck;
};

class TabChartS63 : public QWidget {
public:
    explicit TabChartS63(QWidget* parent);
    QLabel* LabelS63Name;
    QLabel* LabelPubDate;
    QLabel* LabelNumCells;
    QLabel* LabelConfidence;
    QPlainTextEdit* MemoConfDetails;
    QLabel* LabelEncrypted;  // the cells of the set that cannot be loaded (encrypted)
    QPushButton* ButtonLoadChartsS63;
    QPushButton* ButtonReadme;
    QCheckBox* CheckBoxIgnoreErrors;
    QCheckBox* CheckBoxFullVerify;
    QCheckBox* cbUpdateMonitorDisable;
    QPushButton* ButtonResetDb;
    QPushButton* ButtonReturn;
};

class TabChartS57 : public QWidget {
public:
    explicit TabChartS57(QWidget* parent);
    QLabel* LabelS57Line1;
    QLabel* LabelS57Line2;
    QLabel* LabelEncrypted;  // the cells of the set that cannot be loaded (encrypted)
    QListWidget* CheckListBoxS57Cells;
    QLabel* LabelS57SelDB;
    QLineEdit* EditS57SelDB;
    QComboBox* ComboBoxS57SelDB;
    QCheckBox* CheckBoxS57SelDB;
    QCheckBox* CheckBoxS57LoadAll;
    QPushButton* ButtonS57SelAll;
    QPushButton* ButtonS57SelNone;
    QPushButton* ButtonLoadChartsS57;
    QPushButton* ButtonReadme2;
    QCheckBox* CheckBoxIgnoreErrors2;
    QCheckBox* CheckBoxFullVerify2;
    QPushButton* ButtonS57ResetDb;
};

class TabChartCM93v3 : public QWidget {
public:
    explicit TabChartCM93v3(QWidget* parent);
    QLabel* FoundHeader;
    QLabel* FoundText;
    QLabel* lblAlternativer;
    QRadioButton* radInstall;
    QRadioButton* radUpdate;
    QRadioButton* radRemove;
    QRadioButton* radValidate;
    QLabel* lblInstall;
    QLabel* lblUpdate;
    QLabel* lblRemove;
    QLabel* lblValidate;
    QPushButton* btnDBExecute;
};

class TabChartNavSync : public QWidget {
public:
    explicit TabChartNavSync(QWidget* parent);
    QWidget* PanelNavtorLeft;
    QWidget* PanelNavtorOpArea;
    QLabel* ImageNavtorOpArea;
    QLabel* LabelNavtorTitle;
    QLabel* LabelNavtorPubDate;
    QPushButton* ButtonNavtorLoadCharts;
    QPushButton* ButtonNavtorReadme;
    QPushButton* ButtonNavResetDb;
    QCheckBox* CheckBoxNavstickLoadAIO;
    QCheckBox* cbUpdateMonitorDisable2;
};

class TabChartS63Media : public QWidget {
public:
    explicit TabChartS63Media(QWidget* parent);
    QLabel* LabelS63MediaName;
    QLabel* LabelS63MediaDate;
    QLabel* LabelS63MediaRegional;
    QListWidget* CheckListBoxMedia;
    QPushButton* ButtonLoadChartsS63Media;
    QPushButton* ButtonMediaDetails;
    QPushButton* ButtonMediaSelect;
    QCheckBox* CheckBoxIgnoreErrors3;
    QCheckBox* CheckBoxFullVerify3;
    QPushButton* ButtonMediaResetDb;
};

}  // namespace korvan::chartloading
