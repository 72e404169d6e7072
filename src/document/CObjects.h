#pragma once

// All visual object kinds (Parts 1.103, 1.104).
#include "document/CObject.h"
#include "document/CObjectButton.h"
#include "document/CObjectCompositing.h"
#include "document/CObjectImage.h"
#include "document/CObjectLink.h"
#include "document/CObjectScreen.h"
#include "document/CObjectText.h"
#include "document/CObjectVideo.h"
