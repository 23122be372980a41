#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"

ReferenceRemapTransfer::ReferenceRemapTransfer()
    : m_GenerateIDFunctor(nullptr), m_ReadPPtrs(false), m_CachedMetaMask(0)
{
}
