// The smallest host: it asks for the name of a group in one of the plug-in's dialogs and stores the group.

#include <cstdlib>
#include <iostream>

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/DynamicLibrary.h"
#include "dkumorview/include/DKuMorView.h"
#include "dkumorview/include/IKuDlgEditName.h"
#include "dkupublicdata/DataLibrary.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "pavlune/qt/ThemeApplication.h"

int main(int argc, char** argv) {
    // Declared first and so destroyed last, after the plug-in and the dialog.
    const CThemeApplication application(argc, argv);

    CDynamicLibrary plugin;
    plugin.Load(kPluginFile);
    // The header's declaration serves only for the type, so the host needs no link to the
    // function. Null covers a failed load as well as a missing export.
    auto* getLibrary = plugin.GetExport<decltype(DVRGetLIB)>("DVRGetLIB");
    if (!getLibrary) {
        std::cerr << plugin.GetError().Str() << '\n';
        return EXIT_FAILURE;
    }
    std::cout << "The plug-in offers " << getLibrary()->GetClassCount() << " classes.\n";

    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || OpenDataLibrary(SDataFolders::Under(argv[1])) != EOpenResult::kOpened) {
        std::cerr << "Usage: example-host DATA-FOLDER, which no other client may have open\n";
        return EXIT_FAILURE;
    }

    SDataGroupInfo group;
    const CRef<IKuDlgEditName> editor = CreateThemeWindow<IKuDlgEditName>("CKuDlgEditName");
    if (editor && editor->ShowModal("New group", &group.strName) == kConfirmed) {
        // The name doubles as the record's key. Cancelling the dialog skips all this and still
        // ends in success.
        group.strSid = group.strName;
        CKuDataInfo& store = *CKuDataInfo::GetData();
        // The store is written only after the group was accepted.
        if (!store.Groups().AddData(group) || !store.WriteData()) {
            ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
