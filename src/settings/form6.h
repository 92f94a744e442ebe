// Form6, the statistics window: the player's record as a table, read from the store, and the
// reset that asks first.
#pragma once

#include "design/windowbuilder.h"
#include "language/language.h"
#include "statisticswriter.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QMessageBox;
class QTableWidget;

class Form6 : public QDialog
{
    Q_OBJECT

public:
    // Builds the window in `language` and shows what the writer's store holds; a reset is
    // written after the writes given before it. It deletes itself when it closes.
    Form6(StatisticsWriter &writer, pilkar::Language language, QWidget *parent = nullptr);

    // Reads the store again (a game has ended).
    void Refresh();

    void CentreOnScreen();

signals:
    // Reset could not write the store; told as a game's result that was not saved is.
    void notSaved(const QString &fileName, const QString &reason);

private:
    void FillHeaders();
    void ZuruecksetzenClick();
    void Reset();
    // The table as wide and high as its texts and figures need, the controls below it moved on.
    void FitTable();

    StatisticsWriter &writer_; // and the store it writes, which the window reads
    pilkar::Language language_;
    design::Built controls_;
    QTableWidget *table_ = nullptr;
    QLabel *notice_ = nullptr;
    QPointer<QMessageBox> question_;
};
