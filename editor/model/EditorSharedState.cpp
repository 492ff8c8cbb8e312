#include "editor/model/EditorSharedState.h"

int EditorResortNeeded = 0;
qint32 EditorCollectionToSelect = -1;
QString PersonSearchText;
