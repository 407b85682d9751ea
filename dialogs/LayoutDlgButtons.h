#pragma once

// The button row the sheet and the area dialog share: "&Übernehmen" ends the
// dialog with mrYes, "&Verwerfen" with mrNo, "&Hilfe" shows the dialog's help.

class QDialog;
class QHBoxLayout;
class QPushButton;

QHBoxLayout* NewLayoutDlgButtonRow(QDialog& dialog, QPushButton* uebernehmen, QPushButton* verwerfen,
                                   QPushButton* hilfe);
