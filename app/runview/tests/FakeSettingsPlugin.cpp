// The camera-settings or the base-image plugin (by FAKE_CAMERA_SETTINGS)
// under its real interface id, with an empty page named "FakeCamSettingPage"
// or "FakeBaseImagePage": it keeps the host callbacks it
// is given and shows them as the property "hostUsers" (the user pointers);
// its parameter panel is the widget a test puts in the property "paramPanel",
// and FireAction (invoked by name) acts as the page.
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QWidget>
#include <QtPlugin>

#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"

namespace {

class HostCallbacks : public QObject {
    Q_OBJECT
public:
    // The page's action, to every host callback kept.
    Q_INVOKABLE void FireAction(int action, void* node)
    {
        for (const auto& callback : m_callbacks)
            callback.first(action, static_cast<TqLoParseUIXml::Node*>(node), callback.second);
    }

protected:
    void Keep(ToolBoxActionCallback fn, void* user)
    {
        if (fn)
            m_callbacks.append({fn, user});
        Show();
    }
    void Drop(ToolBoxActionCallback fn)
    {
        for (int i = m_callbacks.size() - 1; i >= 0; --i)
            if (m_callbacks[i].first == fn)
                m_callbacks.removeAt(i);
        Show();
    }
    void Clear() { m_callbacks.clear(); }
    void MakePage(QWidget* parent, const char* name)
    {
        if (m_page)
            return;
        m_page = new QWidget(parent);
        m_page->setObjectName(QLatin1String(name));
    }
    QWidget* Page() const { return m_page; }
    QWidget* Panel() const { return qobject_cast<QWidget*>(property("paramPanel").value<QObject*>()); }

private:
    void Show()
    {
        QVariantList users;
        for (const auto& callback : m_callbacks)
            users << quintptr(callback.second);
        setProperty("hostUsers", users);
    }
    QList<QPair<ToolBoxActionCallback, void*>> m_callbacks;
    QPointer<QWidget> m_page;
};

#ifdef FAKE_CAMERA_SETTINGS
class FakeCamSettingPlugin : public HostCallbacks, public TqLoCamSettingInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoCamSettingInterface_iid)
    Q_INTERFACES(TqLoCamSettingInterface)
public:
    void SetControl(TqLoControlInterface*) override {}
    void CreateWidget(QWidget* parent) override { MakePage(parent, "FakeCamSettingPage"); }
    QWidget* GetWidget() override { return Page(); }
    void ReleaseParamPanel() override {}
    QWidget* GetParamPanel() override { return Panel(); }
    void AddActionCallback(ToolBoxActionCallback fn, void* user) override { Keep(fn, user); }
    void RemoveActionCallback(ToolBoxActionCallback fn) override { Drop(fn); }
    void SyncTriggerDelay() override {}
};
#else
class FakeBaseImagePlugin : public HostCallbacks, public TqLoBaseImageInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoBaseImageInterface_iid)
    Q_INTERFACES(TqLoBaseImageInterface)
public:
    void SetControl(TqLoControlInterface*) override {}
    void CreateWidget(QWidget* parent) override { MakePage(parent, "FakeBaseImagePage"); }
    QWidget* GetWidget() override { return Page(); }
    void SetActionCallback(ToolBoxActionCallback fn, void* user) override
    {
        Clear();
        Keep(fn, user);
    }
    QWidget* GetParamPanel() override { return Panel(); }
    void ReleaseParamPanel() override {}
};
#endif

} // namespace

#include "FakeSettingsPlugin.moc"
