using System.Runtime.InteropServices;

namespace OrdelEngine
{
    public enum LocationServiceStatus
    {
        Stopped = 0,
        Initializing = 1,
        Running = 2,
        Failed = 3,
    }

    // The last position the device reported.
    [StructLayout(LayoutKind.Sequential)]
    public struct LocationInfo
    {
        private double m_Timestamp;
        private float m_Latitude;
        private float m_Longitude;
        private float m_Altitude;
        private float m_HorizontalAccuracy;
        private float m_VerticalAccuracy;

        public float latitude { get { return m_Latitude; } }
        public float longitude { get { return m_Longitude; } }
        public float altitude { get { return m_Altitude; } }
        public float horizontalAccuracy { get { return m_HorizontalAccuracy; } }
        public float verticalAccuracy { get { return m_VerticalAccuracy; } }
        // Seconds since 1970.
        public double timestamp { get { return m_Timestamp; } }
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct CompassReading
    {
        public double timestamp;
        public float magneticHeading;
        public float trueHeading;
        public float rawX;
        public float rawY;
        public float rawZ;
    }

    // The device's location service (Input.location): started by the scripts,
    // it reports positions until stopped.
    public sealed partial class LocationService
    {
        internal LocationService() {}

        public bool isEnabledByUser { get { return IsEnabledByUser_Internal(); } }
        public LocationServiceStatus status { get { return (LocationServiceStatus)GetStatus_Internal(); } }

        public LocationInfo lastData
        {
            get
            {
                LocationInfo value;
                GetLastData_Internal(out value);
                return value;
            }
        }

        public void Start(float desiredAccuracyInMeters, float updateDistanceInMeters)
        {
            Start_Internal(desiredAccuracyInMeters, updateDistanceInMeters);
        }

        public void Start(float desiredAccuracyInMeters)
        {
            Start(desiredAccuracyInMeters, 10f);
        }

        public void Start()
        {
            Start(10f, 10f);
        }

        public void Stop()
        {
            Stop_Internal();
        }
    }

    // The device's compass (Input.compass): headings while enabled, turned
    // with the screen's orientation.
    public sealed partial class Compass
    {
        internal Compass() {}

        public bool enabled
        {
            get { return GetEnabled_Internal(); }
            set { SetEnabled_Internal(value); }
        }

        public float magneticHeading { get { return Reading().magneticHeading; } }
        public float trueHeading { get { return Reading().trueHeading; } }
        public Vector3 rawVector
        {
            get
            {
                CompassReading reading = Reading();
                return new Vector3(reading.rawX, reading.rawY, reading.rawZ);
            }
        }
        public double timestamp { get { return Reading().timestamp; } }

        private static CompassReading Reading()
        {
            CompassReading value;
            GetReading_Internal(out value);
            return value;
        }
    }
}
