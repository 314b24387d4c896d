#pragma once
// The wizard's output page, in its least form until the output settings
// land: which output modules the current scheme has (result format, IO
// output, image saving) and whether each is complete.
#include "ZEVCustomWidget.h"

class ZEVCustomLabel;

class OutputMainWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit OutputMainWidget(QWidget* parent = nullptr);

    // Reads the output modules of the current camera's scheme.
    void LoadOutputState();
    // The state text of one output row: 0 format, 1 IO output, 2 image saving.
    QString StateText(int row) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    enum OutputRow { ROW_FORMAT = 0, ROW_IO = 1, ROW_SAVE_IMAGE = 2, ROW_COUNT = 3 };
    // What LoadOutputState found for a row.
    enum RowState { STATE_UNKNOWN, STATE_NONE, STATE_UNFINISHED, STATE_FINISHED };

    void Retranslate();

    ZEVCustomLabel* m_names[ROW_COUNT] = {};
    ZEVCustomLabel* m_states[ROW_COUNT] = {};
    RowState m_rowStates[ROW_COUNT] = {STATE_UNKNOWN, STATE_UNKNOWN, STATE_UNKNOWN};
};
