#include <unordered_map>

#include "DKuPublicView/IUserCheckButtonList.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"
#include "usercontrols/CheckList.h"

namespace {

class CUserCheckButtonList final : public CDVRObject<CUserCheckButtonList, CThemeControlBase>,
                                   public virtual IUserCheckButtonList {
public:
    void AddItem(const CString& name, const CString& caption, int checked) override {
        AddItems({{name, caption, checked != 0}});
    }

    void AddItems(std::vector<SCheckButton> buttons) override {
        std::vector<CCheckListModel::SRow> rows;
        rows.reserve(buttons.size());
        m_names.reserve(m_names.size() + buttons.size());
        m_rowByName.reserve(m_rowByName.size() + buttons.size());
        for (SCheckButton& button : buttons) {
            const int row = m_view->Rows().rowCount() + static_cast<int>(rows.size());
            if (m_rowByName.try_emplace(button.name, row).second) {
                m_names.push_back(std::move(button.name));
                rows.push_back({std::move(button.caption), button.checked});
            }
        }
        m_view->Rows().Append(std::move(rows));
    }

    bool FindItem(const CString& name) override { return m_rowByName.contains(name); }

    int GetItemCheck(const CString& name) override {
        const auto found = m_rowByName.find(name);
        return found != m_rowByName.end() && m_view->Rows().IsChecked(found->second);
    }

    void SetItemCheck(const CString& name, int checked) override {
        if (const auto found = m_rowByName.find(name); found != m_rowByName.end()) {
            m_view->Rows().SetChecked(found->second, checked != 0);
        }
    }

    void GetItemNames(CStringArray& names) override { names = m_names; }

    void GetCheckedItems(CStringArray& names) override {
        names.clear();
        for (int row = 0; row < m_view->Rows().rowCount(); ++row) {
            if (m_view->Rows().IsChecked(row)) {
                names.push_back(m_names[row]);
            }
        }
    }

    IThemeElement* GetElement() override { return this; }

private:
    CStringArray m_names;
    std::unordered_map<CString, int> m_rowByName;
    CCheckListView* m_view = CElementPeer::Attach(*this, new CCheckListView([this] { FireMouseEvent(kEventClick); }));
};

IDVRClassObjectImp<CUserCheckButtonList> g_checkButtonList("UserCheckButtonList");

}  // namespace
