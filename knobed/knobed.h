#pragma once
// The sectioned edit control package.
#include "knobed/KnobColors.h"
#include "knobed/KnobText.h"
#include "knobed/KnobTypes.h"
#include "knobed/TISKnobSection.h"
#include "knobed/TISKnobSections.h"
#include "knobed/TKnobNodes.h"
#include "knobed/TISAlignedEdit.h"
#include "knobed/TISKnobEdit.h"
#include "knobed/TKnobTreeModel.h"
#include "knobed/TPopupTree.h"
#include "knobed/TTolvPlug.h"
#include "knobed/KnobEvent.h"
