using System;
using System.Runtime.Serialization;

namespace OrdelEngine
{
    // Raised by the engine's internal calls when a script misuses an engine
    // operation.
    [Serializable]
    public class OrdelException : SystemException
    {
        private const int Result = unchecked((int)0x80004003);
        private const string DefaultMessage = "An engine operation was used in a way it does not allow.";

        public OrdelException()
            : base(DefaultMessage)
        {
            HResult = Result;
        }

        public OrdelException(string message)
            : base(message)
        {
            HResult = Result;
        }

        protected OrdelException(SerializationInfo info, StreamingContext context)
            : base(info, context)
        {
        }
    }
}
