#include "dkumorview/core/ClassTable.h"

#include "dkumorview/accounts/UserLabel.h"
#include "dkumorview/devices/KuDlgEditName.h"

namespace {

template <class T>
void Register(const char* className, const char* interfaceName = "0") {
    static IDVRClassObjectImp<T> classObject(className, interfaceName);
}

}  // namespace

// Hosts see the classes in this order.
void RegisterClasses() {
    Register<CKuDlgEditName>("CKuDlgEditName");
    Register<CUserLabel>("UserLabel");
}
