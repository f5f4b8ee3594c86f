// Filled by the foundation work: winnls declarations.
#pragma once
