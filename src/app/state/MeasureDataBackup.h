#pragma once
// The measurement data objects as settings-backup records.

#include "app/state/BackupRecordObject.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"

using CPowerMeterDataBackup = CBackupRecordOf<CPowerMeterData, PowerMeterDataRecord>;
using CPowerMonitorDataBackup = CBackupRecordOf<CPowerMonitorData, PowerMonitorDataRecord>;
