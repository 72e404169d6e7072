#pragma once

// The base visual object and all its kinds, for code that needs every kind.
#include "document/CObject.h"
#include "document/CObjectButton.h"
#include "document/CObjectCompositing.h"
#include "document/CObjectImage.h"
#include "document/CObjectLink.h"
#include "document/CObjectScreen.h"
#include "document/CObjectText.h"
#include "document/CObjectVideo.h"
