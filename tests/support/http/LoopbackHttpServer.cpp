#include "support/http/LoopbackHttpServer.h"
