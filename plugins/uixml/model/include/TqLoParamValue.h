#pragma once
// The typed value of a parameter node: the base class and the six values of
// plain device parameters. A value keeps the current value with its limits,
// whether it is shown and locked, and a description text that doubles as
// its change detector (buildDescription before a read, updateDescription
// after it). An editor's change, a device read's result and a look at
// fields they change share one lock (setValue or edit, applyRead, view);
// the other fields have none.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>

namespace TqLoParseUIXml {

class ParamValue {
public:
    virtual ~ParamValue();

    virtual QVariant value() const;
    // An editor's change: stores the value by assign and, when it changed,
    // holds it as an edit until takeEdit, so that a device read in flight
    // cannot put back the old value before the write has taken the new one.
    // True when the stored value changed.
    bool setValue(const QVariant& v);
    // An editor's change of fields other than through assign (a compound
    // value, or limits along with the value): `change` runs under the lock
    // and, when it reports a change, the value holds it as an edit, as
    // setValue does. Returns what `change` returned.
    bool edit(const std::function<bool()>& change);
    // What the value's write sends, copied under the lock (writeCopy); the
    // edit ends. The write builds from this copy only: the editor may change
    // the fields again while the write runs.
    QVariant takeEdit();
    // A device read's result: runs `apply` unless `value` holds an edit;
    // false then, or when `apply` declines. `value` may be null.
    static bool applyRead(ParamValue* value, const std::function<bool()>& apply);
    // The same for a result that stores into several values: `apply` runs
    // only when none of them holds an edit. Null entries are skipped.
    static bool applyRead(std::initializer_list<ParamValue*> values, const std::function<bool()>& apply);
    // A look at fields that edits and device reads change (a compound
    // value's lists), for a thread that does not store them: `look` runs
    // under the same lock. It only reads, copying out what it needs; it
    // emits nothing, takes no other lock and calls none of these.
    void view(const std::function<void()>& look) const;
    // Stores a value that is not an editor's change; true when it changed.
    virtual bool assign(const QVariant& v);
    // The tooltip of the editor's value control.
    virtual QString rangeText() const;
    virtual bool isEqual(const QVariant& v) const;
    // "Visible:%1;Locked:%2", then the class's own part.
    virtual void buildDescription();
    // Whether a rebuilt description would differ; the stored one stays.
    virtual bool updateDescription();

    bool bVisible = true;
    bool bLocked = true;
    QString strDescription;

protected:
    // What takeEdit hands the write, under the lock: value(). A value of
    // several fields copies those its write sends instead, and hands over a
    // change request it holds.
    virtual QVariant writeCopy();
    // A device read's result for a value that itself tells which of its
    // fields a waiting edit covers: `apply` runs under the lock even while
    // the value holds an edit, and leaves those fields alone.
    void applyReadBesideEdit(const std::function<void()>& apply);

private:
    bool bEdited = false; // guarded by the shared lock
};

// Caliper data of an integer node whose element asks for it; nothing in the
// model fills the lists.
class CaliperDataParamValue : public ParamValue {
public:
    struct CaliperEntry {
        QVariant data;
    };
    QList<CaliperEntry> listFirst;
    QList<CaliperEntry> listSecond;
    int nShowTime = 2000;
};

class IntegerParamValue : public ParamValue {
public:
    QVariant value() const override;
    // Clamps into [nMin, nMax] and snaps down onto the nIncrement grid.
    bool assign(const QVariant& v) override;
    QString rangeText() const override;
    bool isEqual(const QVariant& v) const override;
    void buildDescription() override;

    qint64 nValue = -1;
    qint64 nMin = -1;
    qint64 nMax = 1;
    qint64 nIncrement = 1;
    std::unique_ptr<CaliperDataParamValue> pCaliperData;
};

class FloatParamValue : public ParamValue {
public:
    // The value as text with two decimals.
    QVariant value() const override;
    // Keeps the value strictly inside (dMin, dMax), at least 1e-5 from either.
    bool assign(const QVariant& v) override;
    QString rangeText() const override;
    bool isEqual(const QVariant& v) const override;
    void buildDescription() override;

    double dValue = -1.0;
    double dMin = -1.0;
    double dMax = -1.0;
};

class BooleanParamValue : public ParamValue {
public:
    QVariant value() const override;
    // The first call always reports a change.
    bool assign(const QVariant& v) override;
    bool isEqual(const QVariant& v) const override;
    void buildDescription() override;

    bool bValue = false;
    bool bHasValue = false;
};

class StringParamValue : public ParamValue {
public:
    QVariant value() const override;
    // Cuts the text to nMaxLength - 1 UTF-8 bytes (no cut while nMaxLength is 0).
    bool assign(const QVariant& v) override;
    QString rangeText() const override;
    bool isEqual(const QVariant& v) const override;
    void buildDescription() override;

    int nMaxLength = 0; // counts the terminating zero byte
    QString strValue;
};

class CommandParamValue : public ParamValue {};

// One choice of an enumeration.
struct EnumEntryInfo {
    bool bOffered = true;
    qint64 Value = -1;
    QString Name;
    QString DisplayName;
    QString DisplayNameCn;
    QString pIsImplemented;
    QString pIsAvailable;
    QString pIsLocked;
};

class EnumParamValue : public ParamValue {
public:
    QVariant value() const override;
    bool assign(const QVariant& v) override;
    // A value that does not convert counts as equal.
    bool isEqual(const QVariant& v) const override;
    void buildDescription() override;

    // The Value of the index-th offered entry; 0 for an index outside all
    // entries, nValue when fewer entries are offered.
    qint64 ValueAt(int index) const;
    // Position among offered entries of the first one holding nValue; the
    // last offered position when none does, 0 when none is offered.
    int CurrentIndex() const;
    // One text per offered entry, Chinese where a translation exists.
    QStringList DisplayNames(bool bChinese) const;

    qint64 nValue = -1;
    QList<EnumEntryInfo> listEntries;
};

} // namespace TqLoParseUIXml
