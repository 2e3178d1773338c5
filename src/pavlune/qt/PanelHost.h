#pragma once

#include <QWidget>

#include "properties/IThemeElement.h"
#include "registry/Ref.h"

/// A plain Qt widget around a panel, with which a host embeds one. It holds a reference to the panel, creates its
/// elements, and takes them down when it goes.
class CPanelHost : public QWidget {
public:
    explicit CPanelHost(const char* className, QWidget* parent = nullptr);
    explicit CPanelHost(CRef<IThemeElement> panel, QWidget* parent = nullptr);
    ~CPanelHost() override;

    /// The panel as one of its interfaces. Null when the class is unknown or its markup did not load.
    template <class Interface>
    Interface* As() const {
        return dynamic_cast<Interface*>(m_panel.Get());
    }

private:
    CRef<IThemeElement> m_panel;
};
