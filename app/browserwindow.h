// The document viewer window.
#pragma once
