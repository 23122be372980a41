/*
 * Declares one append function for each group of script classes, all with the same signature. A
 * collector can pass a single list through them in turn and then hold the tables of all the
 * groups. A new group needs its declaration here and a call from that collector.
 */
#pragma once

// Each binding file hands its per-class call tables to the registry.

#include "Runtime/Export/ExportRegistry.h"

#include <vector>

// The append functions add with push_back, so tables already in the list stay in place.
typedef std::vector<ExportCallTable> ExportCallTableList;

void AppendApplicationCalls(ExportCallTableList& tables);
void AppendDebugCalls(ExportCallTableList& tables);
void AppendInputCalls(ExportCallTableList& tables);
void AppendMathCalls(ExportCallTableList& tables);
void AppendPlayerPrefsCalls(ExportCallTableList& tables);
void AppendQualitySettingsCalls(ExportCallTableList& tables);
void AppendScreenCalls(ExportCallTableList& tables);
void AppendObjectCalls(ExportCallTableList& tables);
void AppendBehaviourCalls(ExportCallTableList& tables);
void AppendGameObjectCalls(ExportCallTableList& tables);
void AppendRendererCalls(ExportCallTableList& tables);
void AppendMeshCalls(ExportCallTableList& tables);
void AppendTextureCalls(ExportCallTableList& tables);
void AppendCameraCalls(ExportCallTableList& tables);
void AppendRenderSettingsCalls(ExportCallTableList& tables);
void AppendGLCalls(ExportCallTableList& tables);
void AppendGraphicsCalls(ExportCallTableList& tables);
void AppendGizmosCalls(ExportCallTableList& tables);
