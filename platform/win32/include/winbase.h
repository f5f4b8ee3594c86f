// Filled by the foundation work: winbase declarations.
#pragma once
