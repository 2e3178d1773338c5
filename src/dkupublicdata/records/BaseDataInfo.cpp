#include "dkupublicdata/records/BaseDataInfo.h"

template class CBaseDataInfo<SDataDeviceInfo>;
template class CBaseDataInfo<SDataCarInfo>;
template class CBaseDataInfo<SDataGroupInfo>;
template class CBaseDataInfo<SDataChannelInfo>;
template class CBaseDataInfo<SDataChannelGroup>;
template class CBaseDataInfo<SDataChannelGroupItem>;
template class CBaseDataInfo<SDataFileDvrGroup>;
template class CBaseDataInfo<SDataFileDvrGroupItem>;
template class CBaseDataInfo<SDataUserPermission>;
template class CBaseDataInfo<SDataPatrol>;
template class CBaseDataInfo<SDataMap2OverlayInfo>;
template class CBaseDataInfo<SKuDownload>;
